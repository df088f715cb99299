/*
 * Lists the ALSA sequencer ports that accept MIDI and sends them short messages as sequencer
 * events. All methods share one sequencer handle, which refresh() opens on demand and the
 * destructor closes. refresh() fills ports_; open() takes an index into that list and answers the
 * number of a port of our own, which send() and close() then use as the connection's id. open()
 * and send() never open the handle themselves, so refresh() must have run first.
 */
#include "AlsaPorts.h"

#include <sys/stat.h>

#include "MidiSystem.h"

namespace tavimo::piano {

namespace {

void silentAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

bool sequencerExists() {
  struct stat st;
  return ::stat("/dev/snd/seq", &st) == 0;
}

}  // namespace

AlsaPorts::~AlsaPorts() {
  if (seq_) snd_seq_close(seq_);
}

// A failed attempt leaves seq_ null, so the next refresh() tries again.
bool AlsaPorts::ensureOpen() {
  if (seq_) return true;
  // ALSA would print its failures on the terminal; they come back as results instead.
  snd_lib_error_set_handler(silentAlsaErrors);
  if (!sequencerExists()) return false;
  if (snd_seq_open(&seq_, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) {
    seq_ = nullptr;
    return false;
  }
  snd_seq_set_client_name(seq_, "Tavimo");
  return true;
}

const std::vector<AlsaPorts::Port>& AlsaPorts::refresh() {
  ports_.clear();
  if (!ensureOpen()) return ports_;
  const int self = snd_seq_client_id(seq_);
  snd_seq_client_info_t* client;
  snd_seq_port_info_t* port;
  snd_seq_client_info_alloca(&client);
  snd_seq_port_info_alloca(&port);
  // Each query answers the next number above the one held, so -1 starts ahead of client 0; the
  // ports below are walked the same way.
  snd_seq_client_info_set_client(client, -1);
  while (snd_seq_query_next_client(seq_, client) >= 0) {
    const int c = snd_seq_client_info_get_client(client);
    if (c == SND_SEQ_CLIENT_SYSTEM || c == self) continue;
    snd_seq_port_info_set_client(port, c);
    snd_seq_port_info_set_port(port, -1);
    while (snd_seq_query_next_port(seq_, port) >= 0) {
      const unsigned caps = snd_seq_port_info_get_capability(port);
      const unsigned wanted = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
      // Both bits are needed: open() reaches the port by a subscription, which WRITE alone does
      // not permit.
      if ((caps & wanted) != wanted || (caps & SND_SEQ_PORT_CAP_NO_EXPORT)) continue;
      ports_.push_back({c, snd_seq_port_info_get_port(port), snd_seq_port_info_get_name(port)});
    }
  }
  return ports_;
}

int AlsaPorts::open(size_t index) {
  if (!seq_ || index >= ports_.size()) return -1;
  const Port& target = ports_[index];
  const int own = snd_seq_create_simple_port(seq_, "MIDI out",
                                             SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                             SND_SEQ_PORT_TYPE_MIDI_GENERIC |
                                                 SND_SEQ_PORT_TYPE_APPLICATION);
  if (own < 0) return -1;
  if (snd_seq_connect_to(seq_, own, target.client, target.port) < 0) {
    // Without this, each failed connection would leave an unused port behind in our client.
    snd_seq_delete_simple_port(seq_, own);
    return -1;
  }
  // A copy, because refresh() may rebuild ports_ while the connection lasts and close() still
  // needs the address.
  connected_[own] = target;
  return own;
}

void AlsaPorts::close(int id) {
  auto it = connected_.find(id);
  if (it == connected_.end()) return;
  snd_seq_disconnect_to(seq_, id, it->second.client, it->second.port);
  snd_seq_delete_simple_port(seq_, id);
  connected_.erase(it);
}

bool AlsaPorts::toEvent(uint32_t message, snd_seq_event_t& ev) {
  // The status is the lowest byte: 0x7F3C90 gives status 0x90, d1 60 and d2 127, a note-on for
  // channel 0.
  const int status = message & 0xFF, d1 = (message >> 8) & 0xFF, d2 = (message >> 16) & 0xFF;
  if (!isChannelMessage(message)) return false;
  snd_seq_ev_clear(&ev);
  const int ch = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80: snd_seq_ev_set_noteoff(&ev, ch, d1, d2); break;
    case 0x90: snd_seq_ev_set_noteon(&ev, ch, d1, d2); break;
    case 0xA0: snd_seq_ev_set_keypress(&ev, ch, d1, d2); break;
    case 0xB0: snd_seq_ev_set_controller(&ev, ch, d1, d2); break;
    case 0xC0: snd_seq_ev_set_pgmchange(&ev, ch, d1); break;
    case 0xD0: snd_seq_ev_set_chanpress(&ev, ch, d1); break;
    // Two 7-bit halves, low one first, shifted so that rest is 0: d1 0 and d2 64 give 8192 - 8192
    // = 0, and 127 with 127 gives 8191.
    case 0xE0: snd_seq_ev_set_pitchbend(&ev, ch, (d1 | (d2 << 7)) - 8192); break;
  }
  return true;
}

bool AlsaPorts::send(int id, uint32_t message) {
  if (!seq_ || !connected_.count(id)) return false;
  snd_seq_event_t ev;
  if (!toEvent(message, ev)) return false;
  snd_seq_ev_set_source(&ev, id);
  // Addressed to the subscribers of our port, so the event goes where open() connected it; being
  // direct, it waits in no queue.
  snd_seq_ev_set_subs(&ev);
  snd_seq_ev_set_direct(&ev);
  return snd_seq_event_output_direct(seq_, &ev) >= 0;
}

}  // namespace tavimo::piano
