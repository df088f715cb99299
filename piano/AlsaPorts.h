#pragma once
// The machine's ALSA sequencer ports that take MIDI (synthesizers, MIDI interfaces): listed,
// connected to a port of our own, and sent short messages as sequencer events. Machines
// without a sequencer simply have no ports.
#include <alsa/asoundlib.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tavimo::piano {

class AlsaPorts {
 public:
  struct Port {
    int client = 0, port = 0;
    std::string name;
  };

  AlsaPorts() = default;
  ~AlsaPorts();
  AlsaPorts(const AlsaPorts&) = delete;
  AlsaPorts& operator=(const AlsaPorts&) = delete;

  // Lists the writable ports again; empty where the machine has no sequencer.
  const std::vector<Port>& refresh();
  const std::vector<Port>& ports() const { return ports_; }

  // Connects to ports()[index]; answers an id of the connection, or -1.
  int open(size_t index);
  void close(int id);
  bool send(int id, uint32_t message);

  // A short message as a sequencer event; false for what is not a channel message.
  static bool toEvent(uint32_t message, snd_seq_event_t& ev);

 private:
  bool ensureOpen();

  snd_seq_t* seq_ = nullptr;
  std::vector<Port> ports_;
  std::map<int, Port> connected_;  // our own port -> the port it feeds
};

}  // namespace tavimo::piano
