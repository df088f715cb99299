#pragma once
// The six calls through which MidiOut reaches the machine's MIDI outputs. Every call answers a
// result code (0 = success); getErrorText turns any code into a text for the user.
#include <cstdint>
#include <string>

namespace tavimo::piano {

using MidiResult = uint32_t;

// Result codes of our own; every MidiSystem answers with these.
namespace midierr {
constexpr MidiResult NoError = 0;
constexpr MidiResult BadDeviceId = 2;
constexpr MidiResult Allocated = 4;
constexpr MidiResult InvalidHandle = 5;
constexpr MidiResult InvalidParam = 11;
constexpr MidiResult NoSoundFont = 64;
constexpr MidiResult NoAudioOutput = 65;
constexpr MidiResult SynthFailed = 66;
constexpr MidiResult PortFailed = 67;

// The text of a code, for systems that have nothing more particular to say.
std::string text(MidiResult code);
}  // namespace midierr

// True for a channel message (status 0x80 ... 0xEF) whose data values lie in 0 ... 127.
constexpr bool isChannelMessage(uint32_t message) {
  const uint32_t status = message & 0xFF, d1 = (message >> 8) & 0xFF, d2 = (message >> 16) & 0xFF;
  return status >= 0x80 && status < 0xF0 && d1 < 128 && d2 < 128 && (message >> 24) == 0;
}

// The device identifier of the MIDI mapper.
constexpr int32_t MidiMapper = -1;

class MidiSystem {
 public:
  virtual ~MidiSystem() = default;

  // Number of output devices (identifiers 0 ... n-1).
  virtual int getNumDevs() = 0;
  // The product name of a device or of the mapper (-1); nonzero when there is no such device.
  virtual MidiResult getDevCaps(int32_t deviceId, std::string& productName) = 0;
  // Opens a device for output; the handle is nonzero exactly when the result is 0.
  virtual MidiResult open(uint32_t& handle, int32_t deviceId) = 0;
  virtual MidiResult close(uint32_t handle) = 0;
  // One short message: status in byte 0, data in bytes 1 and 2.
  virtual MidiResult shortMsg(uint32_t handle, uint32_t message) = 0;
  virtual std::string getErrorText(MidiResult code) = 0;

  // While a song plays, a note may come a little later but must never break up: an output with
  // a buffer may then hold more. Live playing wants it small again.
  virtual void preferUnbrokenSound(bool on) { (void)on; }
};

}  // namespace tavimo::piano
