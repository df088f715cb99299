/*
 * Wraps FluidSynth: the constructor builds the synthesizer, load gives it a soundfont, send
 * translates packed MIDI messages into FluidSynth calls, and render pulls the audio out. If the
 * synthesizer could not be created, load and send return false, reset does nothing and render
 * writes silence.
 */
#include "SynthEngine.h"

#include "MidiSystem.h"

#include <fluidsynth.h>

#include <filesystem>

namespace tavimo::piano {

namespace {

void quietLogs() {
  // Failures come back as results and are shown by the piano; nothing goes to the terminal.
  static const bool once = [] {
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
    return true;
  }();
  (void)once;
}

}  // namespace

SynthEngine::SynthEngine() {
  // Comes before the other FluidSynth calls, or messages from creating the settings and the
  // synthesizer could still reach the terminal.
  quietLogs();
  settings_ = new_fluid_settings();
  fluid_settings_setnum(settings_, "synth.sample-rate", SampleRate);
  fluid_settings_setint(settings_, "synth.cpu-cores", 1);
  fluid_settings_setnum(settings_, "synth.gain", 0.5);
  synth_ = new_fluid_synth(settings_);
}

SynthEngine::~SynthEngine() {
  // The synthesizer was created from the settings, so it is deleted before them.
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
}

bool SynthEngine::load(const std::string& soundFontPath) {
  if (!synth_) return false;
  // Asking again for the file already loaded succeeds at once and does not load a second copy.
  if (loaded_ && soundFontPath == path_) return true;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(soundFontPath, ec)) return false;
  if (fluid_is_soundfont(soundFontPath.c_str()) == 0) return false;
  if (fluid_synth_sfload(synth_, soundFontPath.c_str(), 1) == FLUID_FAILED) return false;
  loaded_ = true;
  path_ = soundFontPath;
  return true;
}

bool SynthEngine::send(uint32_t message) {
  const int status = message & 0xFF, d1 = (message >> 8) & 0xFF, d2 = (message >> 16) & 0xFF;
  if (!isChannelMessage(message)) return false;
  if (!synth_) return false;
  const int ch = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, ch, d1); break;
    case 0x90:
      // Velocity 0 is a note-off by the MIDI rules.
      if (d2 == 0) fluid_synth_noteoff(synth_, ch, d1);
      else fluid_synth_noteon(synth_, ch, d1, d2);
      break;
    case 0xA0: fluid_synth_key_pressure(synth_, ch, d1, d2); break;
    case 0xB0: fluid_synth_cc(synth_, ch, d1, d2); break;
    case 0xC0: fluid_synth_program_change(synth_, ch, d1); break;
    case 0xD0: fluid_synth_channel_pressure(synth_, ch, d1); break;
    // Two 7-bit halves make a 14-bit value, low half first: 0 and 64 give 8192, the centre.
    case 0xE0: fluid_synth_pitch_bend(synth_, ch, d1 | (d2 << 7)); break;
  }
  // A note-off for a key that is not sounding fails inside FluidSynth; for MIDI it is no error.
  return true;
}

void SynthEngine::reset() {
  if (synth_) fluid_synth_system_reset(synth_);
}

void SynthEngine::render(int16_t* out, int frames) {
  if (!synth_) {
    std::fill(out, out + 2 * frames, int16_t(0));
    return;
  }
  // Both channels share one buffer: left starts at index 0 and right at 1, each stepping by 2.
  fluid_synth_write_s16(synth_, frames, out, 0, 2, out, 1, 2);
}

}  // namespace tavimo::piano
