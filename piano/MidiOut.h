#pragma once
// The program's one MIDI output: at most one open device, short channel messages sent to it,
// and every failing call reported to the host with the system's text for its code (the host
// decides what to show).
#include <cstdint>
#include <functional>
#include <string>

#include "DeviceList.h"
#include "MidiSystem.h"

namespace tavimo::piano {

struct MidiFailure {
  enum Call { Open, Close, Send };
  Call call;
  MidiResult code;
  std::string text;  // the system's text for the code
};

class MidiOut {
 public:
  using FailureReport = std::function<void(const MidiFailure&)>;

  explicit MidiOut(MidiSystem& system, FailureReport report = {})
      : system_(system), report_(std::move(report)) {}
  MidiOut(const MidiOut&) = delete;
  MidiOut& operator=(const MidiOut&) = delete;

  void setFailureReport(FailureReport report) { report_ = std::move(report); }

  void FillDeviceList(DeviceList& list);
  void OpenDevice(int16_t deviceId);
  void CloseDevice();

  void NoteOn(int16_t channel, int16_t note, int16_t velocity);
  void NoteOff(int16_t channel, int16_t note);
  void ControlChange(int16_t channel, int16_t controller, int16_t value);
  void ProgramChange(int16_t channel, int16_t bank, int16_t program);
  void SendShortMessage(int16_t status, int16_t data1, int16_t data2);
  void ShowMidiError(MidiResult code, MidiFailure::Call call = MidiFailure::Send);
  void PreferUnbrokenSound(bool on) { system_.preferUnbrokenSound(on); }

  uint32_t DeviceHandle = 0;

  // The packed short message: status in byte 0, data1 in byte 1, data2 in byte 2.
  static uint32_t pack(int16_t status, int16_t data1, int16_t data2);

 private:
  MidiSystem& system_;
  FailureReport report_;
};

}  // namespace tavimo::piano
