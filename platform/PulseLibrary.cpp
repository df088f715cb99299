// The sound server's client library, opened when the first sound or device list needs it. A new
// pa_ call in the program needs its line here; without it the link fails with its name.
#include <pulse/pulseaudio.h>

#include "RuntimeLibrary.h"

namespace tavimo::platform {

namespace {

// Every forwarder below names this function as its first argument, so they all share one library
// object and none of them depends on another having been called first. A function is used instead
// of a variable at file scope because such a variable would be constructed at program start, or at
// an uncertain moment relative to the static objects of other source files. It is in the unnamed
// namespace, so the name cannot collide with another pulse() at link time.
const RuntimeLibrary& pulse() {
  // A static inside a function is constructed when control first passes here, and the language
  // makes that happen once even if two threads arrive together; the second waits until the first
  // is done. That matters because libpulse's threaded main loop runs callbacks on a thread of its
  // own, and those may call forwarders too. The name carries the major version 0, which is the
  // file that the runtime package installs; the plain libpulse.so usually comes only with the
  // development package.
  static const RuntimeLibrary library("libpulse.so.0", "sound server's");
  // Returned by reference so that no forwarder works on a copy of its own.
  return library;
}

}  // namespace

extern "C" {
// C linkage gives these definitions the very symbol names that pulseaudio.h declares, so callers
// use the ordinary header and their calls land here. Each line repeats the header's signature,
// then the argument names to pass on. The last argument is the result when there is no library,
// chosen to look like the call's own failure: a null pointer, a negative number, size_t(-1) for
// the stream sizes, or a FAILED state. Callers therefore need no separate test: in pulseOutputs a
// null from pa_mainloop_new ends in an empty list. The VOID form has no result to give. Keep a new
// line's value in that pattern.
TAVIMO_FORWARD(pulse(), pa_threaded_mainloop*, pa_threaded_mainloop_new, (void), (), nullptr)
TAVIMO_FORWARD_VOID(pulse(), pa_threaded_mainloop_free, (pa_threaded_mainloop * m), (m))
TAVIMO_FORWARD(pulse(), int, pa_threaded_mainloop_start, (pa_threaded_mainloop * m), (m), -1)
TAVIMO_FORWARD_VOID(pulse(), pa_threaded_mainloop_stop, (pa_threaded_mainloop * m), (m))
TAVIMO_FORWARD_VOID(pulse(), pa_threaded_mainloop_lock, (pa_threaded_mainloop * m), (m))
TAVIMO_FORWARD_VOID(pulse(), pa_threaded_mainloop_unlock, (pa_threaded_mainloop * m), (m))
TAVIMO_FORWARD(pulse(), pa_mainloop_api*, pa_threaded_mainloop_get_api, (pa_threaded_mainloop * m), (m), nullptr)
TAVIMO_FORWARD(pulse(), pa_mainloop*, pa_mainloop_new, (void), (), nullptr)
TAVIMO_FORWARD_VOID(pulse(), pa_mainloop_free, (pa_mainloop * m), (m))
TAVIMO_FORWARD(pulse(), pa_mainloop_api*, pa_mainloop_get_api, (pa_mainloop * m), (m), nullptr)
TAVIMO_FORWARD(pulse(), int, pa_mainloop_prepare, (pa_mainloop * m, int timeout), (m, timeout), -1)
TAVIMO_FORWARD(pulse(), int, pa_mainloop_poll, (pa_mainloop * m), (m), -1)
TAVIMO_FORWARD(pulse(), int, pa_mainloop_dispatch, (pa_mainloop * m), (m), -1)
TAVIMO_FORWARD(pulse(), pa_context*, pa_context_new, (pa_mainloop_api * api, const char* name), (api, name), nullptr)
TAVIMO_FORWARD_VOID(pulse(), pa_context_unref, (pa_context * c), (c))
TAVIMO_FORWARD(pulse(), int, pa_context_connect,
               (pa_context * c, const char* server, pa_context_flags_t flags, const pa_spawn_api* api),
               (c, server, flags, api), -1)
TAVIMO_FORWARD_VOID(pulse(), pa_context_disconnect, (pa_context * c), (c))
TAVIMO_FORWARD(pulse(), pa_context_state_t, pa_context_get_state, (const pa_context* c), (c), PA_CONTEXT_FAILED)
TAVIMO_FORWARD(pulse(), int, pa_context_errno, (const pa_context* c), (c), PA_ERR_NOTSUPPORTED)
TAVIMO_FORWARD_VOID(pulse(), pa_context_set_state_callback,
                    (pa_context * c, pa_context_notify_cb_t cb, void* userdata), (c, cb, userdata))
TAVIMO_FORWARD(pulse(), pa_operation*, pa_context_get_server_info,
               (pa_context * c, pa_server_info_cb_t cb, void* userdata), (c, cb, userdata), nullptr)
TAVIMO_FORWARD(pulse(), pa_operation*, pa_context_get_sink_info_list,
               (pa_context * c, pa_sink_info_cb_t cb, void* userdata), (c, cb, userdata), nullptr)
TAVIMO_FORWARD_VOID(pulse(), pa_operation_unref, (pa_operation * o), (o))
TAVIMO_FORWARD(pulse(), const char*, pa_strerror, (int error), (error), "no sound server library")
TAVIMO_FORWARD(pulse(), pa_channel_map*, pa_channel_map_init_auto,
               (pa_channel_map * m, unsigned channels, pa_channel_map_def_t def), (m, channels, def), nullptr)
TAVIMO_FORWARD(pulse(), pa_stream*, pa_stream_new,
               (pa_context * c, const char* name, const pa_sample_spec* ss, const pa_channel_map* map),
               (c, name, ss, map), nullptr)
TAVIMO_FORWARD_VOID(pulse(), pa_stream_unref, (pa_stream * s), (s))
TAVIMO_FORWARD(pulse(), int, pa_stream_connect_playback,
               (pa_stream * s, const char* dev, const pa_buffer_attr* attr, pa_stream_flags_t flags,
                const pa_cvolume* volume, pa_stream* sync),
               (s, dev, attr, flags, volume, sync), -1)
TAVIMO_FORWARD(pulse(), int, pa_stream_disconnect, (pa_stream * s), (s), -1)
TAVIMO_FORWARD(pulse(), int, pa_stream_connect_record,
               (pa_stream * s, const char* dev, const pa_buffer_attr* attr, pa_stream_flags_t flags),
               (s, dev, attr, flags), -1)
TAVIMO_FORWARD_VOID(pulse(), pa_stream_set_read_callback,
                    (pa_stream * s, pa_stream_request_cb_t cb, void* userdata), (s, cb, userdata))
TAVIMO_FORWARD(pulse(), size_t, pa_stream_readable_size, (const pa_stream* s), (s), size_t(-1))
TAVIMO_FORWARD(pulse(), int, pa_stream_peek, (pa_stream * s, const void** data, size_t* bytes),
               (s, data, bytes), -1)
TAVIMO_FORWARD(pulse(), int, pa_stream_drop, (pa_stream * s), (s), -1)
TAVIMO_FORWARD(pulse(), pa_stream_state_t, pa_stream_get_state, (const pa_stream* s), (s), PA_STREAM_FAILED)
TAVIMO_FORWARD_VOID(pulse(), pa_stream_set_state_callback,
                    (pa_stream * s, pa_stream_notify_cb_t cb, void* userdata), (s, cb, userdata))
TAVIMO_FORWARD_VOID(pulse(), pa_stream_set_write_callback,
                    (pa_stream * s, pa_stream_request_cb_t cb, void* userdata), (s, cb, userdata))
TAVIMO_FORWARD_VOID(pulse(), pa_stream_set_underflow_callback,
                    (pa_stream * s, pa_stream_notify_cb_t cb, void* userdata), (s, cb, userdata))
TAVIMO_FORWARD(pulse(), size_t, pa_stream_writable_size, (const pa_stream* s), (s), size_t(-1))
TAVIMO_FORWARD(pulse(), int, pa_stream_write,
               (pa_stream * s, const void* data, size_t bytes, pa_free_cb_t freeData, int64_t offset,
                pa_seek_mode_t seek),
               (s, data, bytes, freeData, offset, seek), -1)
TAVIMO_FORWARD(pulse(), pa_operation*, pa_stream_trigger,
               (pa_stream * s, pa_stream_success_cb_t cb, void* userdata), (s, cb, userdata), nullptr)
TAVIMO_FORWARD(pulse(), pa_operation*, pa_stream_flush,
               (pa_stream * s, pa_stream_success_cb_t cb, void* userdata), (s, cb, userdata), nullptr)
TAVIMO_FORWARD(pulse(), pa_operation*, pa_stream_set_buffer_attr,
               (pa_stream * s, const pa_buffer_attr* attr, pa_stream_success_cb_t cb, void* userdata),
               (s, attr, cb, userdata), nullptr)
TAVIMO_FORWARD(pulse(), int, pa_stream_get_latency, (pa_stream * s, pa_usec_t* usec, int* negative),
               (s, usec, negative), -PA_ERR_NODATA)
}

}  // namespace tavimo::platform
