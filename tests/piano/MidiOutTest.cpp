// The MIDI output unit: packing, the device list, opening and closing, and one error box per
// failing call.
#include <gtest/gtest.h>

#include "RecordingMidiSystem.h"
#include "piano/MidiOut.h"

using namespace tavimo::piano;
using namespace tavimo::platform;

namespace {

// Runs a MidiOut against a recording system and checks the packed messages, the order of calls and
// the report of each failure. FakeList takes the place of the window's device box and keeps each
// entry as its text and number, where an index is valid only after addItem() has returned it. The
// fixture passes failures through boxEach() into the same log as the MIDI calls, so a box can be
// seen right after the call that caused it.
class FakeList : public DeviceList {
 public:
  void clear() override { entries.clear(); }
  int addItem(const std::string& text) override {
    entries.push_back({text, 0});
    return int(entries.size()) - 1;
  }
  void setItemData(int index, int value) override { entries[size_t(index)].second = value; }
  std::vector<std::pair<std::string, int>> entries;
};

struct MidiOutTest : ::testing::Test {
  std::vector<std::string> log;
  RecordingMidiSystem system{log};
  LogDialogs dialogs{log};
  // Declared last because it works with system and dialogs, so they are built before it and
  // destroyed after it.
  MidiOut midi{system, boxEach(dialogs)};
};

const std::string invalidHandleBox = "box " + midierr::text(midierr::InvalidHandle);

TEST_F(MidiOutTest, PacksTheExamplesExactly) {
  midi.OpenDevice(0);
  midi.NoteOn(0, 60, 100);
  midi.NoteOff(0, 60);
  midi.ProgramChange(0, 0, 9);
  midi.NoteOn(0, 60, 0);  // velocity 0 goes out unchanged
  midi.ControlChange(3, 7, 127);
  // The status is the lowest byte, then the two data bytes: 100 * 65536 + 60 * 256 + 0x90 =
  // 6569104. ProgramChange sends two messages, 176 for the bank and then 9 * 256 + 0xC0 = 2496.
  // The channel is the low half of the status, hence 0xB3 for channel 3.
  EXPECT_EQ(system.sent, (std::vector<uint32_t>{6569104, 15488, 176, 2496, 15504,
                                                0xB3u | 7 << 8 | 127 << 16}));
  EXPECT_EQ(MidiOut::pack(0x90, 127, 127), 0x7F7F90u);
}

TEST_F(MidiOutTest, ListsTheMapperFirstThenDevicesInOrder) {
  FakeList list;
  list.entries = {{"stale", 7}};
  system.devices = {"A", "B", "C"};
  midi.FillDeviceList(list);
  EXPECT_EQ(list.entries, (std::vector<std::pair<std::string, int>>{
                              {"Mapper", -1}, {"A", 0}, {"B", 1}, {"C", 2}}));

  system.hasMapper = false;
  system.undescribed = {0};  // a device that cannot describe itself leaves no gap
  midi.FillDeviceList(list);
  // The rows close up, but each keeps its real device number: B is now the first row and still
  // opens device 1.
  EXPECT_EQ(list.entries, (std::vector<std::pair<std::string, int>>{{"B", 1}, {"C", 2}}));

  system.devices.clear();
  midi.FillDeviceList(list);
  EXPECT_TRUE(list.entries.empty());
}

TEST_F(MidiOutTest, CutsProductNamesLikeTheCapabilityField) {
  FakeList list;
  system.hasMapper = false;
  // The explicit length 9 keeps the zero byte and what follows in the string; a plain literal
  // would end at the zero and test nothing.
  system.devices = {std::string("Port\0junk", 9), std::string(40, 'x'),
                    "乐器乐器乐器乐器乐器乐器乐器乐器乐器乐器乐器乐器乐器乐器乐器乐器乐器"};
  midi.FillDeviceList(list);
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.entries[0].first, "Port");
  EXPECT_EQ(list.entries[1].first, std::string(31, 'x'));
  // Measured as QString, in UTF-16 units. The name has 34 characters of three UTF-8 bytes each, so
  // a cut after 31 bytes would leave about ten and split one.
  EXPECT_EQ(QString::fromStdString(list.entries[2].first).size(), 31);
}

TEST_F(MidiOutTest, OpeningClosesTheOpenDeviceFirst) {
  midi.OpenDevice(-1);
  EXPECT_EQ(midi.DeviceHandle, 1u);
  midi.OpenDevice(1);
  EXPECT_EQ(midi.DeviceHandle, 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"open -1", "close 1", "open 1"}));
  midi.CloseDevice();
  midi.CloseDevice();  // nothing open: no call
  EXPECT_EQ(midi.DeviceHandle, 0u);
  EXPECT_EQ(log.back(), "close 2");
  // Two opens and two closes; the repeated CloseDevice() added nothing.
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(MidiOutTest, AFailedCloseShowsItsBoxBeforeTheOpenAndStillClears) {
  midi.OpenDevice(0);
  system.closeResult = midierr::Allocated;
  midi.OpenDevice(1);
  EXPECT_EQ(log, (std::vector<std::string>{"open 0", "close 1",
                                           "box " + midierr::text(midierr::Allocated),
                                           "open 1"}));
  // closeResult is still set, so this close fails as well, and the handle must be cleared all the
  // same or the next open would try to close it again.
  midi.CloseDevice();
  EXPECT_EQ(midi.DeviceHandle, 0u);
}

TEST_F(MidiOutTest, AFailedOpenShowsOneBoxPerLaterMessage) {
  system.openResult = midierr::NoAudioOutput;
  midi.OpenDevice(0);
  EXPECT_EQ(midi.DeviceHandle, 0u);
  log.clear();
  midi.NoteOff(0, 36);
  midi.NoteOn(0, 40, 127);
  midi.ProgramChange(0, 0, 9);
  // Each message is still handed to the system with handle 0 and refused there, so its line comes
  // before its box. ProgramChange makes two messages and therefore two boxes.
  EXPECT_EQ(log, (std::vector<std::string>{"msg " + std::to_string(noteOff(36)), invalidHandleBox,
                                           "msg " + std::to_string(noteOn(40, 127)),
                                           invalidHandleBox, "msg 176", invalidHandleBox,
                                           "msg 2496", invalidHandleBox}));
  for (const QString& title : dialogs.titles) EXPECT_TRUE(title.isEmpty());
}

TEST_F(MidiOutTest, EachFailureNamesTheCallThatFailed) {
  std::vector<MidiFailure::Call> calls;
  // Replaces the boxes of the fixture, so the failures arrive here as values and the kind of call
  // can be compared.
  midi.setFailureReport([&calls](const MidiFailure& f) {
    calls.push_back(f.call);
    EXPECT_EQ(f.text, midierr::text(f.code));
  });
  system.openResult = midierr::NoAudioOutput;
  midi.OpenDevice(0);
  midi.NoteOn(0, 60, 100);
  system.openResult = midierr::NoError;
  midi.OpenDevice(0);
  system.closeResult = midierr::Allocated;
  midi.CloseDevice();
  // The second open adds no entry: it succeeds, and with no handle left from the first there is
  // nothing to close before it.
  EXPECT_EQ(calls, (std::vector<MidiFailure::Call>{MidiFailure::Open, MidiFailure::Send,
                                                    MidiFailure::Close}));
}

TEST_F(MidiOutTest, SendingWithNoDeviceShowsTheInvalidHandleText) {
  midi.NoteOn(0, 60, 100);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], invalidHandleBox);
}

}  // namespace
