/*
 * Puts the built-in synthesizer and the ALSA ports behind one numbering of devices and one set of
 * handles. A successful open stores its target in open_, and close and shortMsg look the handle up
 * there to choose between synth_ and alsa_. The port list is read on first need and again at each
 * getNumDevs call.
 */
#include "LinuxMidiSystem.h"

#include "platform/PushAudioOutput.h"

using namespace tavimo::platform;

namespace tavimo::piano {

LinuxMidiSystem::LinuxMidiSystem(BuiltInSynth::Options synth, AudioDeviceSource audio)
    : synth_(std::move(synth)), audio_(std::move(audio)) {
  if (!audio_) audio_ = [] { return PushAudioOutput::defaultDevice(); };
}

int LinuxMidiSystem::getNumDevs() {
  alsa_.refresh();
  listed_ = true;
  return 1 + int(alsa_.ports().size());
}

MidiResult LinuxMidiSystem::getDevCaps(int32_t deviceId, std::string& productName) {
  if (deviceId == MidiMapper) {
    productName = MapperName;
    return midierr::NoError;
  }
  if (deviceId == 0) {
    productName = SynthName;
    return midierr::NoError;
  }
  if (!listed_) getNumDevs();
  // Port identifiers start at 1 because 0 is the synthesizer, so device 2 is ports()[1]. With two
  // ports, 3 is refused.
  if (deviceId < 1 || size_t(deviceId) > alsa_.ports().size()) return midierr::BadDeviceId;
  productName = alsa_.ports()[size_t(deviceId) - 1].name;
  return midierr::NoError;
}

MidiResult LinuxMidiSystem::open(uint32_t& handle, int32_t deviceId) {
  // Cleared first so that a failed open leaves 0, which is never a valid handle.
  handle = 0;
  int target;
  if (deviceId == MidiMapper || deviceId == 0) {
    const MidiResult r = synth_.open(audio_());
    if (r != midierr::NoError) return r;
    target = SynthTarget;
  } else {
    if (!listed_) getNumDevs();
    if (deviceId < 1 || size_t(deviceId) > alsa_.ports().size()) return midierr::BadDeviceId;
    target = alsa_.open(size_t(deviceId) - 1);
    if (target < 0) return midierr::PortFailed;
  }
  handle = nextHandle_++;
  // After 0xFFFFFFFF the counter wraps to 0, which is skipped because it means no open device.
  if (nextHandle_ == 0) nextHandle_ = 1;
  open_[handle] = target;
  return midierr::NoError;
}

MidiResult LinuxMidiSystem::close(uint32_t handle) {
  auto it = open_.find(handle);
  if (it == open_.end()) return midierr::InvalidHandle;
  if (it->second == SynthTarget) synth_.close();
  else alsa_.close(it->second);
  open_.erase(it);
  return midierr::NoError;
}

MidiResult LinuxMidiSystem::shortMsg(uint32_t handle, uint32_t message) {
  auto it = open_.find(handle);
  if (it == open_.end()) return midierr::InvalidHandle;
  // Data bytes above 127 are refused here, before either kind of output sees them.
  if (!isChannelMessage(message)) return midierr::InvalidParam;
  if (it->second == SynthTarget) return synth_.send(message);
  return alsa_.send(it->second, message) ? midierr::NoError : midierr::PortFailed;
}

std::string LinuxMidiSystem::getErrorText(MidiResult code) {
  if (code == midierr::NoSoundFont)
    return "找不到 General MIDI 音色库“" + synth_.options().soundFont +
           "”，内置合成器无法发声。请安装音色库，或在 box.ini 的 [piano] 节用 SoundFont= 指定一个。";
  return midierr::text(code);
}

}  // namespace tavimo::piano
