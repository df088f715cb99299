#include "MidiOut.h"

#include <QString>

namespace tavimo::piano {

namespace {

// Channel message status bytes; the channel (0 ... 15) is added to them.
constexpr int16_t NoteOffStatus = 0x80, NoteOnStatus = 0x90, ControlChangeStatus = 0xB0,
                  ProgramChangeStatus = 0xC0;

// A product name as the 32-byte capability field holds it: up to its first zero, at most
// 31 characters (never cutting a character of a multibyte name in two).
std::string productName(const std::string& raw) {
  const std::string name = raw.substr(0, raw.find('\0'));
  QString text = QString::fromUtf8(name);
  if (text.size() > 31) text.truncate(text.at(30).isHighSurrogate() ? 30 : 31);
  return text.toStdString();
}

}  // namespace

void MidiOut::FillDeviceList(DeviceList& list) {
  list.clear();
  std::string name;
  if (system_.getDevCaps(MidiMapper, name) == midierr::NoError)
    list.setItemData(list.addItem(productName(name)), MidiMapper);
  const int16_t n = static_cast<int16_t>(system_.getNumDevs());
  for (int16_t d = 0; d < n; ++d) {
    name.clear();
    if (system_.getDevCaps(d, name) == midierr::NoError)
      list.setItemData(list.addItem(productName(name)), d);
  }
}

void MidiOut::OpenDevice(int16_t deviceId) {
  CloseDevice();
  const MidiResult r = system_.open(DeviceHandle, int32_t(deviceId));
  if (r != midierr::NoError) {
    DeviceHandle = 0;
    ShowMidiError(r, MidiFailure::Open);
  }
}

void MidiOut::CloseDevice() {
  if (DeviceHandle == 0) return;
  const MidiResult r = system_.close(DeviceHandle);
  // Cleared before the report, so nothing sent while its box shows reaches the old handle.
  DeviceHandle = 0;
  if (r != midierr::NoError) ShowMidiError(r, MidiFailure::Close);
}

void MidiOut::NoteOn(int16_t channel, int16_t note, int16_t velocity) {
  SendShortMessage(int16_t(NoteOnStatus + channel), note, velocity);
}

void MidiOut::NoteOff(int16_t channel, int16_t note) {
  SendShortMessage(int16_t(NoteOffStatus + channel), note, 0);
}

void MidiOut::ControlChange(int16_t channel, int16_t controller, int16_t value) {
  SendShortMessage(int16_t(ControlChangeStatus + channel), controller, value);
}

void MidiOut::ProgramChange(int16_t channel, int16_t bank, int16_t program) {
  ControlChange(channel, 0, bank);
  SendShortMessage(int16_t(ProgramChangeStatus + channel), program, 0);
}

uint32_t MidiOut::pack(int16_t status, int16_t data1, int16_t data2) {
  // Done in 32 bits, so a value outside 0 ... 127 reaches the system (which refuses it)
  // instead of overflowing here.
  return uint32_t(int32_t(data1) * 256 + int32_t(data2) * 65536 + int32_t(status));
}

void MidiOut::SendShortMessage(int16_t status, int16_t data1, int16_t data2) {
  const MidiResult r = system_.shortMsg(DeviceHandle, pack(status, data1, data2));
  if (r != midierr::NoError) ShowMidiError(r);
}

void MidiOut::ShowMidiError(MidiResult code, MidiFailure::Call call) {
  if (report_) report_({call, code, system_.getErrorText(code)});
}

}  // namespace tavimo::piano
