// The sound system's library, for the piano's MIDI ports: opened when the piano first looks for
// its ports, not at program start, where nothing uses it.
#include <alsa/asoundlib.h>

#include "platform/RuntimeLibrary.h"

namespace tavimo::piano {

namespace {

// The one library object all functions below share. A function-local static is constructed on the
// first call, and C++ makes that construction thread-safe, so threads that arrive together get the
// same object. The reference stays valid until static objects are destroyed at program exit.
const platform::RuntimeLibrary& alsa() {
  static const platform::RuntimeLibrary library("libasound.so.2", "MIDI");
  return library;
}

}  // namespace

extern "C" {
// These carry the names and C linkage of ALSA's own functions, so the piano's calls, written
// against the normal header, reach them; the surrounding namespace does not change a C symbol.
// Each signature must therefore match asoundlib.h. The value at the end of an entry suits the way
// its result is read: negative for int results, as ALSA reports errors, so a loop over clients or
// ports that runs until a negative result ends; "" instead of null for the port name. The two
// sizeof functions are needed because ALSA's alloca macros call them.
TAVIMO_FORWARD(alsa(), int, snd_lib_error_set_handler, (snd_lib_error_handler_t handler), (handler), -ENOSYS)
TAVIMO_FORWARD(alsa(), int, snd_seq_open, (snd_seq_t * *seq, const char* name, int streams, int mode),
               (seq, name, streams, mode), -ENOSYS)
TAVIMO_FORWARD(alsa(), int, snd_seq_close, (snd_seq_t * seq), (seq), -ENOSYS)
TAVIMO_FORWARD(alsa(), int, snd_seq_set_client_name, (snd_seq_t * seq, const char* name), (seq, name), -ENOSYS)
TAVIMO_FORWARD(alsa(), int, snd_seq_client_id, (snd_seq_t * seq), (seq), -ENOSYS)
TAVIMO_FORWARD(alsa(), size_t, snd_seq_client_info_sizeof, (void), (), 0)
TAVIMO_FORWARD(alsa(), int, snd_seq_client_info_get_client, (const snd_seq_client_info_t* info), (info), -1)
TAVIMO_FORWARD_VOID(alsa(), snd_seq_client_info_set_client, (snd_seq_client_info_t * info, int client),
                    (info, client))
TAVIMO_FORWARD(alsa(), int, snd_seq_query_next_client, (snd_seq_t * seq, snd_seq_client_info_t* info),
               (seq, info), -ENOSYS)
TAVIMO_FORWARD(alsa(), size_t, snd_seq_port_info_sizeof, (void), (), 0)
TAVIMO_FORWARD(alsa(), int, snd_seq_port_info_get_port, (const snd_seq_port_info_t* info), (info), -1)
TAVIMO_FORWARD(alsa(), const char*, snd_seq_port_info_get_name, (const snd_seq_port_info_t* info), (info), "")
TAVIMO_FORWARD(alsa(), unsigned int, snd_seq_port_info_get_capability, (const snd_seq_port_info_t* info),
               (info), 0)
TAVIMO_FORWARD_VOID(alsa(), snd_seq_port_info_set_client, (snd_seq_port_info_t * info, int client),
                    (info, client))
TAVIMO_FORWARD_VOID(alsa(), snd_seq_port_info_set_port, (snd_seq_port_info_t * info, int port), (info, port))
TAVIMO_FORWARD(alsa(), int, snd_seq_query_next_port, (snd_seq_t * seq, snd_seq_port_info_t* info),
               (seq, info), -ENOSYS)
TAVIMO_FORWARD(alsa(), int, snd_seq_create_simple_port,
               (snd_seq_t * seq, const char* name, unsigned int caps, unsigned int type),
               (seq, name, caps, type), -ENOSYS)
TAVIMO_FORWARD(alsa(), int, snd_seq_delete_simple_port, (snd_seq_t * seq, int port), (seq, port), -ENOSYS)
TAVIMO_FORWARD(alsa(), int, snd_seq_connect_to, (snd_seq_t * seq, int myPort, int client, int port),
               (seq, myPort, client, port), -ENOSYS)
TAVIMO_FORWARD(alsa(), int, snd_seq_disconnect_to, (snd_seq_t * seq, int myPort, int client, int port),
               (seq, myPort, client, port), -ENOSYS)
TAVIMO_FORWARD(alsa(), int, snd_seq_event_output_direct, (snd_seq_t * seq, snd_seq_event_t* ev), (seq, ev),
               -ENOSYS)
}

}  // namespace tavimo::piano
