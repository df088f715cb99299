#pragma once
// The built-in General MIDI synthesizer: a FluidSynth instance with one soundfont, fed short
// messages and rendered on demand into interleaved 16-bit stereo.
#include <cstdint>
#include <string>

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace tavimo::piano {

class SynthEngine {
 public:
  static constexpr int SampleRate = 44100;

  SynthEngine();
  ~SynthEngine();
  SynthEngine(const SynthEngine&) = delete;
  SynthEngine& operator=(const SynthEngine&) = delete;

  // Loads the soundfont; false when the file is missing or not a soundfont.
  bool load(const std::string& soundFontPath);
  bool loaded() const { return loaded_; }
  const std::string& soundFont() const { return path_; }

  // False for a message that is not a channel message with data values 0 ... 127.
  bool send(uint32_t message);
  // All notes off and every channel back to its start-up state.
  void reset();
  // Writes frames of interleaved stereo.
  void render(int16_t* out, int frames);

 private:
  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  bool loaded_ = false;
  std::string path_;
};

}  // namespace tavimo::piano
