#pragma once
// The machine's MIDI outputs: the MIDI mapper (-1) and device 0 are both the built-in
// synthesizer; devices 1 ... n are the writable ALSA sequencer ports.
#include <functional>
#include <map>

#include "AlsaPorts.h"
#include "BuiltInSynth.h"
#include "MidiSystem.h"
#include "platform/AudioDevice.h"

namespace tavimo::piano {

class LinuxMidiSystem : public MidiSystem {
 public:
  using AudioDeviceSource = std::function<tavimo::platform::AudioDevice()>;

  // The synthesizer plays on the device the source names when it opens (the default output
  // unless told otherwise).
  explicit LinuxMidiSystem(BuiltInSynth::Options synth, AudioDeviceSource audio = {});

  int getNumDevs() override;
  MidiResult getDevCaps(int32_t deviceId, std::string& productName) override;
  MidiResult open(uint32_t& handle, int32_t deviceId) override;
  MidiResult close(uint32_t handle) override;
  MidiResult shortMsg(uint32_t handle, uint32_t message) override;
  std::string getErrorText(MidiResult code) override;
  void preferUnbrokenSound(bool on) override { synth_.preferUnbrokenSound(on); }

  BuiltInSynth& synth() { return synth_; }

  static constexpr const char* MapperName = "MIDI 映射器（内置合成器）";
  static constexpr const char* SynthName = "内置合成器";

 private:
  static constexpr int SynthTarget = -1;  // the open device is the synthesizer

  BuiltInSynth synth_;
  AudioDeviceSource audio_;
  AlsaPorts alsa_;
  bool listed_ = false;
  std::map<uint32_t, int> open_;  // handle -> SynthTarget or a connection of alsa_
  uint32_t nextHandle_ = 1;
};

}  // namespace tavimo::piano
