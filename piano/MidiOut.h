#pragma once
// The program's one MIDI output: at most one open device, short channel messages sent to it,
// and every failing call reported in a message box with the system's text for its code.
#include <cstdint>

#include "DeviceList.h"
#include "MidiSystem.h"

class Dialogs;
class QWidget;

class MidiOut {
 public:
  MidiOut(MidiSystem& system, Dialogs& dialogs) : system_(system), dialogs_(dialogs) {}
  MidiOut(const MidiOut&) = delete;
  MidiOut& operator=(const MidiOut&) = delete;

  // The window over which error boxes appear.
  void setMessageParent(QWidget* parent) { parent_ = parent; }

  void FillDeviceList(DeviceList& list);
  void OpenDevice(int16_t deviceId);
  void CloseDevice();

  void NoteOn(int16_t channel, int16_t note, int16_t velocity);
  void NoteOff(int16_t channel, int16_t note);
  void ControlChange(int16_t channel, int16_t controller, int16_t value);
  void ProgramChange(int16_t channel, int16_t bank, int16_t program);
  void SendShortMessage(int16_t status, int16_t data1, int16_t data2);
  void ShowMidiError(MidiResult code);

  uint32_t DeviceHandle = 0;

  // The packed short message: status in byte 0, data1 in byte 1, data2 in byte 2.
  static uint32_t pack(int16_t status, int16_t data1, int16_t data2);

 private:
  MidiSystem& system_;
  Dialogs& dialogs_;
  QWidget* parent_ = nullptr;
};
