#pragma once
// A MIDI system that keeps a log of every call, and dialogs that write their boxes into the
// same log, so a test sees messages and error boxes in the order they happened.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "piano/MidiOut.h"
#include "piano/MidiSystem.h"
#include "platform/Dialogs.h"

class RecordingMidiSystem : public tavimo::piano::MidiSystem {
 public:
  explicit RecordingMidiSystem(std::vector<std::string>& log) : log_(log) {}

  bool hasMapper = true;
  std::vector<std::string> devices{"Synth A", "Port B"};
  std::vector<int32_t> undescribed;  // devices whose capability query fails
  tavimo::piano::MidiResult openResult = tavimo::piano::midierr::NoError;
  tavimo::piano::MidiResult closeResult = tavimo::piano::midierr::NoError;
  std::vector<uint32_t> sent;  // every message, whatever its result
  uint32_t handle = 0;         // the open handle, 0 when none

  int getNumDevs() override { return int(devices.size()); }
  tavimo::piano::MidiResult getDevCaps(int32_t id, std::string& name) override {
    for (int32_t u : undescribed)
      if (u == id) return tavimo::piano::midierr::BadDeviceId;
    if (id == tavimo::piano::MidiMapper && hasMapper) {
      name = "Mapper";
      return tavimo::piano::midierr::NoError;
    }
    if (id < 0 || id >= int32_t(devices.size())) return tavimo::piano::midierr::BadDeviceId;
    name = devices[size_t(id)];
    return tavimo::piano::midierr::NoError;
  }
  tavimo::piano::MidiResult open(uint32_t& h, int32_t id) override {
    log_.push_back("open " + std::to_string(id));
    if (openResult != tavimo::piano::midierr::NoError) return openResult;
    h = handle = nextHandle_++;
    return tavimo::piano::midierr::NoError;
  }
  tavimo::piano::MidiResult close(uint32_t h) override {
    log_.push_back("close " + std::to_string(h));
    if (h == handle) handle = 0;
    return closeResult;
  }
  tavimo::piano::MidiResult shortMsg(uint32_t h, uint32_t message) override {
    sent.push_back(message);
    log_.push_back("msg " + std::to_string(message));
    return h != 0 && h == handle ? tavimo::piano::midierr::NoError
                                 : tavimo::piano::midierr::InvalidHandle;
  }
  std::string getErrorText(tavimo::piano::MidiResult code) override {
    return tavimo::piano::midierr::text(code);
  }

 private:
  std::vector<std::string>& log_;
  uint32_t nextHandle_ = 1;
};

class LogDialogs : public tavimo::platform::Dialogs {
 public:
  explicit LogDialogs(std::vector<std::string>& log) : log_(log) {}
  void message(QWidget*, const QString& text, const QString& title, Icon) override {
    log_.push_back("box " + text.toStdString());
    titles.push_back(title);
  }
  QString input(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  std::vector<QString> titles;  // the title asked for ("" = the program's own)

 private:
  std::vector<std::string>& log_;
};

// What a host does with MidiOut's failures when it shows each one in a box.
inline tavimo::piano::MidiOut::FailureReport boxEach(tavimo::platform::Dialogs& dialogs) {
  return [&dialogs](const tavimo::piano::MidiFailure& f) {
    dialogs.message(nullptr, QString::fromStdString(f.text));
  };
}

// Message values as the piano sends them on channel 0.
inline uint32_t noteOn(int note, int velocity) { return 0x90u | note << 8 | velocity << 16; }
inline uint32_t noteOff(int note) { return 0x80u | note << 8; }
inline uint32_t bankSelect(int bank) { return 0xB0u | bank << 16; }
inline uint32_t programChange(int program) { return 0xC0u | program << 8; }
