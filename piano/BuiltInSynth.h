#pragma once
// The built-in synthesizer as a MIDI output device: while open, the engine is rendered on
// demand into a push-mode audio sink with a small buffer, so a note is heard a few
// milliseconds after it is sent.
#include <memory>
#include <string>

#include "MessageQueue.h"
#include "MidiSystem.h"
#include "platform/AudioDevice.h"
#include "SynthEngine.h"

namespace tavimo::platform { class PushAudioOutput; }

namespace tavimo::piano {

class BuiltInSynth {
 public:
  struct Options {
    std::string soundFont;  // the soundfont file to load
    int bufferFrames = 128;     // audio buffered ahead of what is heard (2.9 ms at 44.1 kHz)
    int maxBufferFrames = 2048; // what it may grow to on a machine too busy for it
    // What it holds while an unbroken sound is preferred (279 ms). When the whole machine stalls,
    // the server afterwards takes the stall and its own block at once, so about half of this is
    // what a stall may last: 93 ms dropped out at 45 ms stalls, which a busy shared host has.
    int songBufferFrames = 12288;
    int periodMs = 2;           // how often the buffer is topped up
  };

  explicit BuiltInSynth(Options options);
  ~BuiltInSynth();

  // Loads the soundfont (once) and starts the sound; NoSoundFont or NoAudioOutput otherwise.
  MidiResult open(const tavimo::platform::AudioDevice& device);
  void close();
  bool isOpen() const { return open_; }
  MidiResult send(uint32_t message);
  // While on (a song plays), the buffer is a long one: no dropout even on a busy machine.
  void preferUnbrokenSound(bool on);

  const Options& options() const { return options_; }
  SynthEngine& engine() { return engine_; }
  // The audio output while open (for measuring what it has played).
  platform::PushAudioOutput* output() const { return output_.get(); }

 private:
  Options options_;
  SynthEngine engine_;
  MessageQueue pending_;  // sent while open, for the renderer
  std::unique_ptr<platform::PushAudioOutput> output_;
  bool open_ = false;
  bool unbroken_ = false;
};

}  // namespace tavimo::piano
