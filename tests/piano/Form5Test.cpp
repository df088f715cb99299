// The piano window over a recording MIDI system: what opening it sends, the song, playing by
// mouse through the real event route, the mute strip, the controls and closing.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "RecordingMidiSystem.h"
#include "TempHome.h"
#include "piano/Form5.h"
#include "piano/KeyLayout.h"
#include "piano/NoSoundNotice.h"
#include "piano/PianoKey.h"
#include "platform/Layout.h"

using namespace tavimo::piano;
using namespace tavimo::platform;

namespace {

// Drives a Form5 whose MIDI calls and message boxes end up as text lines in one log, so that a
// test can compare what was opened, sent, shown and closed, in order. The fixture writes a short
// song, and open() builds the window on it. Tests then run the timer steps themselves, click
// through QTest or use the form's setters, and compare the log with lines made by msg(). Opening
// already sends messages and starts the song, so tests of a later step clear the log first, and
// several finish the song before that.
std::string msg(uint32_t m) { return "msg " + std::to_string(m); }

struct Form5Test : ::testing::Test {
  Form5Test() {
    home.copyFromProgram("genmidi.txt");
    // Three steps and the end mark: 0 and 2 strike keys, and 100 lets the last one sound on. Tests
    // that need another song overwrite the file before the form reads it.
    home.writeFile("haap.txt", "0\r\n100\r\n2\r\nEnd\r\n");
  }
  // Opens the window; its song is stopped so that the test runs the steps itself.
  std::unique_ptr<Form5> open() {
    auto form = std::make_unique<Form5>(home.folder(), dialogs, system);
    form->setEndProgram([this] { ++programEnds; });
    // Timer1 samples the mouse button. Stopped, it cannot report the button as up in the middle of
    // a test, and a sample happens where a test calls Timer1_Timer(). Timer2, which steps the
    // song, stays active.
    form->Timer1.stop();
    return form;
  }
  // The song's steps, run by hand, until it ends.
  static void finishSong(Form5& form) {
    // The limit keeps a song that fails to end from hanging the test; the caller's next check then
    // fails instead.
    for (int i = 0; i < 1000 && form.songPlaying(); ++i) form.Timer2_Timer();
  }
  // A point that hits this key and no other. At 15 twips a pixel a white key is 69 pixels high and
  // a black one 41, so a white key's plain centre, about 34 down, could lie under a black key; 25
  // pixels more, about 59, is below them.
  QPoint keyCentre(int key) const {
    return twipsRect(keylayout::keyTwips(key).left(), 1380, keylayout::keyTwips(key).width(),
                     Piano::isBlack(key) ? 615 : 1035)
        .center() + (Piano::isBlack(key) ? QPoint(0, 0) : QPoint(0, 25));
  }
  // Leaves out the open, close and box lines, for tests that care about notes alone.
  std::vector<std::string> messagesOnly() const {
    std::vector<std::string> out;
    for (const std::string& l : log)
      if (l.rfind("msg ", 0) == 0) out.push_back(l);
    return out;
  }

  TempHome home;
  // Declared before system and dialogs, which write into it by reference; sharing it is what keeps
  // MIDI calls and boxes in one order.
  std::vector<std::string> log;
  RecordingMidiSystem system{log};
  LogDialogs dialogs{log};
  int programEnds = 0;
};

TEST_F(Form5Test, OpeningSelectsTheDeviceAndInstrumentsAndStartsTheSong) {
  auto form = open();
  // The device is opened twice: once by the window with instrument 0, then again by the song,
  // which closes handle 1 first and chooses instrument 9. The handle left open is therefore 2,
  // which later tests expect to see closed.
  EXPECT_EQ(log, (std::vector<std::string>{"open -1", msg(bankSelect(0)), msg(programChange(0)),
                                           "close 1", "open -1", msg(bankSelect(0)),
                                           msg(programChange(9))}));
  EXPECT_EQ(form->ComDevies->count(), 3);
  EXPECT_EQ(form->ComDevies->itemData(0).toInt(), -1);
  EXPECT_EQ(form->ComDevies->itemText(1), "Synth A");
  EXPECT_EQ(form->ComSounds->count(), 128);
  EXPECT_EQ(form->ComSounds->currentIndex(), 9);
  // Opening leaves base note 36, and 36 % 12 = 0 is C. A song started by the button uses 32
  // instead, and 32 % 12 = 8 is G#.
  EXPECT_EQ(form->piano().BaseNote, 36);
  EXPECT_EQ(form->Label2->text(), "C");
  EXPECT_EQ(form->piano().Volume, 127);
  EXPECT_TRUE(form->Timer2.isActive());
  EXPECT_EQ(form->Timer2.interval(), 150);
  EXPECT_FALSE(form->Command2->isEnabled());
}

TEST_F(Form5Test, TheSongStepsStrikeHoldAndEndAsWritten) {
  auto form = open();
  finishSong(*form);
  EXPECT_TRUE(form->Command2->isEnabled());
  log.clear();

  QTest::mouseClick(form->Command2, Qt::LeftButton);
  EXPECT_EQ(form->piano().BaseNote, 32);
  EXPECT_EQ(form->Label2->text(), "G#");
  EXPECT_FALSE(form->Command2->isEnabled());
  EXPECT_EQ(log, (std::vector<std::string>{"close 2", "open -1", msg(bankSelect(0)),
                                           msg(programChange(9))}));
  log.clear();

  form->Timer2_Timer();  // 0: notes 39 and 63 (releasing the last key of the first song)
  EXPECT_EQ(messagesOnly(), (std::vector<std::string>{msg(noteOff(32 + 33)), msg(noteOn(39, 127)),
                                                      msg(noteOff(39)), msg(noteOn(63, 127))}));
  log.clear();
  form->Timer2_Timer();  // 100: 63 goes on
  EXPECT_TRUE(log.empty());
  form->Timer2_Timer();  // 2: notes 41 and 65
  EXPECT_EQ(messagesOnly(), (std::vector<std::string>{msg(noteOff(63)), msg(noteOn(41, 127)),
                                                      msg(noteOff(41)), msg(noteOn(65, 127))}));
  log.clear();
  form->Timer2_Timer();  // End
  EXPECT_FALSE(form->Timer2.isActive());
  EXPECT_TRUE(form->Command2->isEnabled());
  // The end mark releases the whole keyboard, notes 32 to 96, whether or not a key was sounding.
  ASSERT_EQ(log.size(), 65u);
  for (int i = 0; i < 65; ++i) EXPECT_EQ(log[size_t(i)], msg(noteOff(32 + i)));
}

TEST_F(Form5Test, EqualLinesStrikeAgainAndEndNeedsItsExactSpelling) {
  home.writeFile("haap.txt", "5\r\n5\r\n  End  \r\n");
  auto form = open();
  log.clear();
  form->Timer2_Timer();
  form->Timer2_Timer();
  // A strike is a note off and a note on, so two lines with two keys each make 2 * 2 * 2 = 8
  // messages. An equal line is not taken as holding the note.
  EXPECT_EQ(messagesOnly().size(), 8u);  // both lines strike their two keys
  form->Timer2_Timer();
  EXPECT_FALSE(form->songPlaying());

  // Spaces around End are accepted, as above, but another case is not. The file is read again when
  // the button is clicked, so the new text takes effect in the same window.
  home.writeFile("haap.txt", "END\r\nend\r\nEnd\r\n");
  QTest::mouseClick(form->Command2, Qt::LeftButton);
  form->Timer2_Timer();
  form->Timer2_Timer();
  EXPECT_TRUE(form->songPlaying());  // both count as 0
  form->Timer2_Timer();
  EXPECT_FALSE(form->songPlaying());
}

TEST_F(Form5Test, DraggingOverTheKeysPlaysEachKeyTheHeldPointerReaches) {
  auto form = open();
  finishSong(*form);
  // Fixes the base note so that key numbers turn into notes simply: key 12 is 36 + 12 = 48.
  form->setPitch(36);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QWindow* w = form->windowHandle();
  // Run by hand because open() stopped the timer; it marks the button as released, so that the
  // first press may strike.
  form->Timer1_Timer();  // the button is up
  log.clear();

  QTest::mousePress(w, Qt::LeftButton, {}, keyCentre(12));
  QTest::mouseMove(w, keyCentre(12) + QPoint(2, 3));  // within the key: nothing more
  // The keys alternate between black and white, so the pointer moves up and down between the two
  // rows as well as along them.
  for (int key : {13, 14, 15, 16, 17}) QTest::mouseMove(w, keyCentre(key));
  QTest::mouseMove(w, keyCentre(16));  // back onto the key just left
  QTest::mouseRelease(w, Qt::LeftButton, {}, keyCentre(16));
  // Seven strikes give fourteen messages. The first releases key 33, left from the song, and the
  // small move within key 12 adds nothing. The return to key 16 strikes it again, because the
  // comparison is with the last key and not with all keys visited.
  EXPECT_EQ(messagesOnly(),
            (std::vector<std::string>{
                msg(noteOff(36 + 33)), msg(noteOn(48, 127)), msg(noteOff(48)), msg(noteOn(49, 127)),
                msg(noteOff(49)), msg(noteOn(50, 127)), msg(noteOff(50)), msg(noteOn(51, 127)),
                msg(noteOff(51)), msg(noteOn(52, 127)), msg(noteOff(52)), msg(noteOn(53, 127)),
                msg(noteOff(53)), msg(noteOn(52, 127))}));
  EXPECT_TRUE(form->Picture1[16]->isLit());
  log.clear();

  // Pressed again on the same key: silent until a sample has seen the button up.
  QTest::mousePress(w, Qt::LeftButton, {}, keyCentre(16));
  QTest::mouseRelease(w, Qt::LeftButton, {}, keyCentre(16));
  EXPECT_TRUE(log.empty());
  form->Timer1_Timer();
  QTest::mousePress(w, Qt::LeftButton, {}, keyCentre(16));
  EXPECT_EQ(messagesOnly(), (std::vector<std::string>{msg(noteOff(52)), msg(noteOn(52, 127))}));
  form->Timer1_Timer();  // the button is down: the key stays "not released"
  EXPECT_EQ(form->piano().MouseReleased, 0);
  QTest::mouseRelease(w, Qt::LeftButton, {}, keyCentre(16));
  log.clear();

  // Hovering over the mute strip releases all 65 keys on each movement.
  const QPoint strip = form->Label1->geometry().center();
  QTest::mouseMove(w, strip);
  QTest::mouseMove(w, strip + QPoint(30, 0));
  // The number of move events that arrive is not fixed, so the test asks for whole sets of 65 and
  // at least two of them, and then checks the notes of the first.
  ASSERT_EQ(messagesOnly().size() % 65, 0u);
  ASSERT_GE(messagesOnly().size(), 130u);
  for (int i = 0; i < 65; ++i) EXPECT_EQ(messagesOnly()[size_t(i)], msg(noteOff(36 + i)));
  EXPECT_FALSE(form->Picture1[16]->isLit());
}

TEST_F(Form5Test, BlackKeysLieOverTheWhiteOnes) {
  auto form = open();
  int white = 0, black = 0;
  for (PianoKey* k : form->Picture1) (k->isBlack() ? black : white)++;
  EXPECT_EQ(white, 38);
  EXPECT_EQ(black, 27);
  // Where key 1 overlaps keys 0 and 2, it takes the pointer; below it the white keys do.
  const QRect k1 = form->Picture1[1]->geometry();
  // One pixel inside the left and right edges, where the black key lies over its neighbours. Ten
  // pixels below its bottom the same columns belong to white keys 0 and 2.
  EXPECT_EQ(form->keyAt(k1.topLeft() + QPoint(1, 5)), 1);
  EXPECT_EQ(form->keyAt(k1.topRight() + QPoint(-1, 5)), 1);
  EXPECT_EQ(form->keyAt(QPoint(k1.left() + 1, k1.bottom() + 10)), 0);
  EXPECT_EQ(form->keyAt(QPoint(k1.right() - 1, k1.bottom() + 10)), 2);
  EXPECT_EQ(form->keyAt(form->Label1->geometry().center()), -1);
}

TEST_F(Form5Test, TheWindowKeepsTheTablesLayout) {
  auto form = open();
  EXPECT_EQ(form->windowTitle(), "Roze33");
  EXPECT_EQ(form->size(), QSize(623, 163));
  // Equal minimum and maximum sizes are what stop the user from resizing the window.
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(form->Command2->text(), "演奏家Qorn");
  EXPECT_EQ(form->Command1->text(), "Power");
  EXPECT_EQ(form->Label1->text(), "消音板");
  EXPECT_EQ(form->Label4[0]->text(), "设备∶");
  EXPECT_EQ(form->Label4[1]->text(), "乐器∶");
  EXPECT_EQ(form->Label7->text(), "音调∶");
  EXPECT_EQ(form->Label5->text(), "音量∶");
  EXPECT_EQ(form->Command2->geometry(), twipsRect(4440, 180, 1455, 255));
  EXPECT_EQ(form->ComDevies->geometry(), twipsRect(660, 180, 2835, 300));
  EXPECT_EQ(form->HScroll1->geometry(), twipsRect(660, 180, 1035, 255));
  EXPECT_EQ(form->Label1->geometry(), twipsRect(240, 1020, 8895, 315));
  // Key 64 is the last of the 38 white keys, so it stands 37 steps of 240 twips after the first,
  // at 120 + 8880 = 9000.
  EXPECT_EQ(form->Picture1[64]->geometry(), twipsRect(120 + 240 * 37, 1380, 255, 1035));
  EXPECT_EQ(form->HScroll1->maximum(), 63);
  EXPECT_EQ(form->HScroll2->maximum(), 127);
  EXPECT_EQ(form->Timer1.interval(), 100);
}

TEST_F(Form5Test, ControlsApplyAsTheUsersDo) {
  auto form = open();
  finishSong(*form);
  log.clear();
  form->setPitch(13);
  // The label depends on the remainder by 12: 13 gives 1, C#, and 63 gives 3, D#.
  EXPECT_EQ(form->Label2->text(), "C#");
  form->setPitch(63);
  EXPECT_EQ(form->Label2->text(), "D#");
  form->setVolume(0);
  EXPECT_EQ(form->piano().Volume, 0);
  EXPECT_TRUE(log.empty());  // pitch and volume send nothing

  form->selectInstrument(127);
  form->selectInstrument(127);  // the entry already chosen: sent again
  form->selectDevice(2);
  form->selectDevice(2);  // closed and opened again
  // The arguments are rows of the lists. Row 0 of the devices is the mapper with -1, so row 2
  // opens device 1. Choosing a device does not send the instrument again.
  EXPECT_EQ(log, (std::vector<std::string>{msg(176), msg(programChange(127)), msg(176),
                                           msg(programChange(127)), "close 2", "open 1",
                                           "close 3", "open 1"}));
}

TEST_F(Form5Test, PowerClosesTheDeviceAndEndsTheProgram) {
  auto form = open();
  form->show();
  log.clear();
  QTest::mouseClick(form->Command1, Qt::LeftButton);
  // One close, although the button also makes the window disappear: the device must not be closed
  // a second time on that way out. The handle is 2 because the song reopened the device.
  EXPECT_EQ(log, (std::vector<std::string>{"close 2"}));
  EXPECT_EQ(programEnds, 1);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(Form5Test, TheCloseBoxEndsTheProgramToo) {
  auto form = open();
  form->show();
  form->close();
  EXPECT_EQ(programEnds, 1);
  // Handle 0 means nothing is open, so the close box has to release the device as well as report
  // the end.
  EXPECT_EQ(system.handle, 0u);
}

TEST_F(Form5Test, AFailedOpenIsToldOnceAndChoosingTheDeviceTriesAgain) {
  system.openResult = midierr::NoSoundFont;
  auto form = open();
  const std::string failed = "box " + midierr::text(midierr::NoSoundFont);
  // The failed open shows the one box. The bank and program messages still go out and fail too,
  // but without a box of their own, and the song does not start.
  EXPECT_EQ(log, (std::vector<std::string>{"open -1", failed, msg(bankSelect(0)),
                                           msg(programChange(0))}));
  EXPECT_FALSE(form->songPlaying());
  EXPECT_FALSE(form->hasSound());
  EXPECT_TRUE(form->noSound->isVisibleTo(form.get()));
  EXPECT_EQ(form->noSound->text(), "没有声音");

  // Keys and the song button fail quietly while nothing is open.
  log.clear();
  form->Picture1_DragOver(20);
  QTest::mouseClick(form->Command2, Qt::LeftButton);
  // No key was struck before, so the release goes to key 0, note 36, followed by 36 + 20 = 56. The
  // click on the song button adds no line at all.
  EXPECT_EQ(log, (std::vector<std::string>{msg(noteOff(36)), msg(noteOn(56, 127))}));
  EXPECT_FALSE(form->songPlaying());

  // Choosing the device again tries again: told again when it fails, playable when it opens.
  form->selectDevice(0);
  EXPECT_EQ(log.back(), failed);
  system.openResult = midierr::NoError;
  log.clear();
  form->selectDevice(1);
  // There is no close line, since the failed attempts left no handle to close.
  EXPECT_EQ(log, (std::vector<std::string>{"open 0"}));
  EXPECT_TRUE(form->hasSound());
  EXPECT_FALSE(form->noSound->isVisibleTo(form.get()));
  QTest::mouseClick(form->Command2, Qt::LeftButton);
  EXPECT_TRUE(form->songPlaying());
}

TEST_F(Form5Test, MissingOrShortFilesLeaveAPlayablePiano) {
  home.writeFile("genmidi.txt", "一\r\n二\r\n");
  // Removed before open(), because the window tries to start its song while it is being built.
  std::filesystem::remove(home.path("haap.txt"));
  auto form = open();
  EXPECT_EQ(form->ComSounds->count(), 2);
  EXPECT_FALSE(form->songPlaying());
  EXPECT_TRUE(form->Command2->isEnabled());
  EXPECT_EQ(log.back(), "box 找不到乐曲文件 haap.txt，不能演奏。");
  // The song could not start, yet the base note is the same as after a normal opening, so the keys
  // can be played.
  EXPECT_EQ(form->piano().BaseNote, 36);

  home.writeFile("haap.txt", "0\r\n");  // no "End": the song stops at the file's end
  QTest::mouseClick(form->Command2, Qt::LeftButton);
  // The song would choose row 9, which a list of two names does not have, so the selection stays
  // on row 0.
  EXPECT_EQ(form->ComSounds->currentIndex(), 0);  // fewer than ten names: instrument kept
  form->Timer2_Timer();
  form->Timer2_Timer();
  EXPECT_FALSE(form->songPlaying());
  EXPECT_TRUE(form->Command2->isEnabled());

  std::filesystem::remove(home.path("genmidi.txt"));
  std::string many;
  for (int i = 0; i < 130; ++i) many += "name" + std::to_string(i) + "\r\n";
  auto second = open();
  EXPECT_EQ(second->ComSounds->count(), 0);

  home.writeFile("genmidi.txt", many);
  auto third = open();
  // Of the 130 names the first 128 are taken, one for each program number from 0 to 127.
  EXPECT_EQ(third->ComSounds->count(), 128);  // program numbers end at 127
}

TEST_F(Form5Test, NoDeviceAtAllIsToldOnce) {
  system.hasMapper = false;
  system.devices.clear();
  auto form = open();
  EXPECT_EQ(form->ComDevies->count(), 0);
  // The box is the first line of the log, so the missing device is told before any attempt to open
  // one.
  EXPECT_EQ(log.front(), "box 没有可用的 MIDI 输出设备，钢琴弹不出声音。");
}

}  // namespace
