// The trainer window with a scripted voice: start-up, settings, actions, the log and the
// highlighting, as the user meets them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include "FakeVoice.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "speech/FileDialogs.h"
#include "speech/SpeechMain.h"

using namespace tavimo::platform;
using namespace tavimo::speech;

namespace {

// Answers the trainer's file dialogs from two queues and keeps each request for inspection. A
// queued failure goes out first, as an empty path with a message; next comes a queued path. With
// both queues empty both parts are empty, which the tests use as a cancelled dialog.
class ScriptedFiles : public FileDialogs {
 public:
  FileChoice showOpen(QWidget*, const FileDialogRequest& r) override {
    requests.push_back(r);
    if (!failures.isEmpty()) return {{}, failures.takeFirst()};
    return {answers.isEmpty() ? QString() : answers.takeFirst(), {}};
  }
  // Save requests go through the same queues and the same list as open ones, so a test queues its
  // answer alike for either dialog.
  FileChoice showSave(QWidget*, const FileDialogRequest& r) override { return showOpen(nullptr, r); }
  QStringList answers;
  QStringList failures;  // answered before the answers
  std::vector<FileDialogRequest> requests;
};

// Fixture that runs the real SpeechMain on a scripted voice and scripted dialogs. A test that
// needs other voices, outputs or errors sets prepare before open(), because the voice is created
// and used while the window is being constructed.
class Trainer : public ::testing::Test {
 protected:
  TempHome home;
  ScriptedDialogs dialogs;
  ScriptedFiles files;
  // Not owned: the window gets the voice through the factory, so this pointer dangles once the
  // window has let it go. Each open() puts the new voice here.
  FakeVoice* voice = nullptr;
  bool released = false;
  int ended = 0;
  std::function<void(FakeVoice&)> prepare = [](FakeVoice&) {};
  // Turns null by itself when the window is destroyed, which is how the tests see that closing
  // really deletes it.
  QPointer<SpeechMain> window;

  // Does nothing if the test has already closed the window. Otherwise the window goes here, before
  // the dialogs and files it was given are destroyed with the fixture.
  void TearDown() override { delete window; }

  SpeechMain& open() {
    SpeechPlatform platform;
    platform.createVoice = [this] {
      auto v = std::make_unique<FakeVoice>();
      v->released = &released;
      // Runs before the window receives the voice, so lists changed here already shape the
      // start-up.
      prepare(*v);
      // Taken before the move below, which leaves v empty.
      voice = v.get();
      return std::unique_ptr<SpeechVoice>(std::move(v));
    };
    platform.fileDialogs = &files;
    // Counts instead of quitting, so the test process goes on and can check how often the end was
    // asked for.
    platform.endProgram = [this] { ++ended; };
    window = new SpeechMain(home.folder(), dialogs, platform);
    return *window;
  }
  // Finds a widget by its type and object name, so the object names are part of what these tests
  // depend on. The result is null when no child fits both.
  template <class T>
  T* find(const char* name) {
    return window->findChild<T*>(name);
  }
  QCheckBox* box(const char* name) { return find<QCheckBox>(name); }
  QPlainTextEdit* text() { return find<QPlainTextEdit>("MainTxtBox"); }
  // Reads the log itself, whose lines end in \r\n, and not the text box that shows it, where they
  // end in \n.
  QString logText() { return window->log().text(); }
  QString selected() { return text()->textCursor().selectedText(); }
  void click(const char* name) { find<QPushButton>(name)->click(); }
  QAction* action(const char* name) { return window->findChild<QAction*>(name); }
};

}  // namespace

TEST_F(Trainer, StartsWithTheFourthVoiceTheDefaultFormatAndTheIdleButtons) {
  SpeechMain& w = open();
  EXPECT_TRUE(w.startedUp());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("学习说话"));
  EXPECT_EQ(find<QComboBox>("VoiceCB")->currentIndex(), 3);
  // Exactly one entry: the start-up sets the voice once and does not try others first.
  EXPECT_EQ(voice->voiceSet, std::vector<int>{3});
  EXPECT_EQ(find<QComboBox>("FormatCB")->count(), 36);
  EXPECT_EQ(find<QComboBox>("FormatCB")->currentText(), "SAFT22kHz16BitMono");
  EXPECT_EQ(voice->formatSet, (std::vector<int>{22, 22})) << "the format, then the output's format";
  EXPECT_EQ(voice->outputSet, std::vector<int>{0});
  // 11 is 1 + 2 + 8: asynchronous, purge before speaking, and the checked side of the XML box.
  EXPECT_EQ(w.speakFlags(), 11);
  EXPECT_FALSE(w.speaking());
  EXPECT_TRUE(find<QPushButton>("SpeakBtn")->isEnabled());
  EXPECT_FALSE(find<QPushButton>("StopBtn")->isEnabled());
  EXPECT_TRUE(action("menuFileOpenText")->isEnabled());
  EXPECT_EQ(logText(), "");
  EXPECT_EQ(text()->toPlainText(), "Enter text you wish spoken here.");
  EXPECT_EQ(find<QLabel>("VisemePicture")->palette().color(QPalette::Window), QColor(254, 216, 25));
  EXPECT_FALSE(box("chkShowEvents")->isChecked());
  // The window has not been shown, so isVisible() would be false for each widget in it.
  // isVisibleTo() tells whether the button would appear along with the window.
  EXPECT_FALSE(find<QPushButton>("PauseBtn")->isVisibleTo(&w));
  EXPECT_TRUE(find<QLabel>("Picture1")->pixmap().size() == QSize(512, 384));
}

// The start-up selects the voice at index 3, and three voices only fill indexes 0 to 2. The
// failure has to be told once, free the voice and ask for the program's end once.
TEST_F(Trainer, WithThreeVoicesTheStartUpFailsAndEndsTheProgram) {
  prepare = [](FakeVoice& v) { v.voices = {"One", "Two", "Three"}; };
  SpeechMain& w = open();
  EXPECT_FALSE(w.startedUp());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "Speech Trainer");
  EXPECT_TRUE(dialogs.shown[0].text.startsWith("Error in initialization: \r\n\r\n"));
  EXPECT_TRUE(dialogs.shown[0].text.endsWith("\r\n\r\nShutting down."));
  EXPECT_TRUE(released);
  EXPECT_EQ(ended, 1);
  // Showing a window whose start-up failed must have no effect, since its voice is already
  // released.
  w.show();
  EXPECT_FALSE(w.isVisible());
}

// A missing output is no reason to fail the start-up: the error goes to the log and the trainer
// stays usable.
TEST_F(Trainer, WithoutAudioOutputsThePlaceholderIsShownDisabledAndLogged) {
  prepare = [](FakeVoice& v) { v.outputs.clear(); };
  open();
  auto* outputs = find<QComboBox>("AudioOutputCB");
  EXPECT_EQ(outputs->count(), 1);
  EXPECT_EQ(outputs->itemText(0), "No audio ouput object available");
  EXPECT_FALSE(outputs->isEnabled());
  EXPECT_TRUE(logText().startsWith("Set audio output error: no such output\r\n"));
  EXPECT_TRUE(window->startedUp());
}

TEST_F(Trainer, EachCheckBoxOwnsItsBitAndIsXmlSwapsEightForSixteen) {
  SpeechMain& w = open();
  box("chkSpFlagIsXML")->setChecked(false);
  // The XML box always stands for one of two bits: clearing it takes 8 out and puts 16 in, so 11
  // becomes 19, and checking it turns this back.
  EXPECT_EQ(w.speakFlags(), 19);
  box("chkSpFlagIsXML")->setChecked(true);
  EXPECT_EQ(w.speakFlags(), 11);
  const std::pair<const char*, int> bits[] = {{"chkSpFlagAync", 1},       {"chkSpFlagPurgeBeforeSpeak", 2},
                                              {"chkSpFlagIsFilename", 4}, {"chkSpFlagPersistXML", 32},
                                              {"chkSpFlagNLPSpeakPunc", 64}};
  for (const auto& [name, bit] : bits) {
    SCOPED_TRACE(name);
    // Read anew for each box, because each round leaves its box cleared: after the first round the
    // flags are 10 instead of 11.
    const int before = w.speakFlags();
    box(name)->click();
    // The exclusive or proves that the click flipped this bit and left the others alone, whether
    // the box was checked before, as for 1 and 2, or clear, as for 4.
    EXPECT_EQ(w.speakFlags(), before ^ bit);
    box(name)->setCheckState(Qt::PartiallyChecked);  // greyed counts as checked
    EXPECT_EQ(w.speakFlags() & bit, bit);
    box(name)->setChecked(false);
    EXPECT_EQ(w.speakFlags() & bit, 0);
  }
}

TEST_F(Trainer, TheChosenFormatIsAppliedByItsValue) {
  open();
  auto* formats = find<QComboBox>("FormatCB");
  formats->setCurrentIndex(0);
  // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the user, so
  // the test sends it itself.
  emit formats->activated(0);
  formats->setCurrentIndex(35);
  emit formats->activated(35);
  EXPECT_EQ(formats->itemText(35), "SAFT48kHz16BitStereo");
  // What reaches the voice is the value of the format, not its place in the list: entry 35 gives
  // 39, and entry 0 in the line below gives 4.
  EXPECT_EQ(voice->formatSet.back(), 39);
  EXPECT_EQ(voice->formatSet[voice->formatSet.size() - 2], 4);
}

TEST_F(Trainer, SpeakAndTheStreamEventsDriveTheButtonStates) {
  SpeechMain& w = open();
  click("SpeakBtn");
  ASSERT_EQ(voice->spoken.size(), 1u);
  EXPECT_EQ(voice->spoken[0].text, "Enter text you wish spoken here.");
  EXPECT_EQ(voice->spoken[0].flags, 11);
  EXPECT_TRUE(w.speaking());
  EXPECT_TRUE(find<QPushButton>("StopBtn")->isEnabled());
  EXPECT_FALSE(action("menuFileOpenText")->isEnabled());
  EXPECT_FALSE(action("menuFileSaveToWave")->isEnabled());
  EXPECT_TRUE(action("menuFileExit")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("SkipBtn")->isEnabled());

  // The last two numbers are start and length: from position 6 of the text, four characters are
  // the word "text".
  emit voice->Word(1, 0, 6, 4);
  EXPECT_EQ(selected(), "text");
  emit voice->EndStream(1, 9000);
  EXPECT_FALSE(w.speaking());
  EXPECT_FALSE(find<QPushButton>("StopBtn")->isEnabled());
  EXPECT_EQ(selected(), text()->toPlainText()) << "the whole text is selected at the end";
  // The stream event alone sets the speaking state, without a click on Speak.
  emit voice->StartStream(2, 0);
  EXPECT_TRUE(w.speaking());

  click("StopBtn");
  // Stopping is itself a submission: an empty text with nothing but the purge bit, 2, which
  // discards what is still queued.
  EXPECT_EQ(voice->spoken.back().text, "");
  EXPECT_EQ(voice->spoken.back().flags, 2);
  EXPECT_FALSE(w.speaking());
  // The word and stream events above left no lines, because the box that shows events is
  // unchecked.
  EXPECT_EQ(logText(), "Speak\r\nStop\r\n");
}

TEST_F(Trainer, PauseAndResumeFollowTheHiddenButtonsCaption) {
  SpeechMain& w = open();
  click("SpeakBtn");
  // click() works on a button that is hidden, as long as it is enabled.
  click("PauseBtn");
  EXPECT_TRUE(w.paused());
  EXPECT_EQ(find<QPushButton>("PauseBtn")->text(), "Resume");
  EXPECT_FALSE(find<QPushButton>("SkipBtn")->isEnabled());
  click("SpeakBtn");  // paused while speaking: resumes without submitting again
  EXPECT_EQ(voice->spoken.size(), 1u);
  EXPECT_EQ(voice->calls.back(), "resume");
  EXPECT_FALSE(w.paused());
  // One button does both jobs: the first click pauses, the second finds the caption "Resume" and
  // resumes.
  click("PauseBtn");
  click("PauseBtn");
  // The resume by way of the Speak button is logged as Speak; only the pause button writes Resume.
  EXPECT_EQ(logText(), "Speak\r\nPause\r\nSpeak\r\nPause\r\nResume\r\n");
}

// The line is logged before the text is looked at, so an empty text leaves a trace but submits
// nothing and the state stays idle.
TEST_F(Trainer, SpeakWithAnEmptyTextOnlyLogs) {
  SpeechMain& w = open();
  text()->clear();
  click("SpeakBtn");
  EXPECT_TRUE(voice->spoken.empty());
  EXPECT_EQ(logText(), "Speak\r\n");
  EXPECT_FALSE(w.speaking());
}

TEST_F(Trainer, AFailedSpeakResetsToTheNextVoiceAndTheChainEnds) {
  // The index is static and outlives the window, so a test that checks the order of voices has to
  // set its start itself.
  SpeechMain::ResetVoiceIndex = 0;
  prepare = [](FakeVoice& v) { v.speakError = "the sound card is gone"; };
  SpeechMain& w = open();
  click("SpeakBtn");
  // The first attempt fails, and so does the hint that each reset speaks. Without a limit the
  // resets would call each other forever.
  EXPECT_EQ(int(voice->spoken.size()), 1 + SpeechMain::MaxFailureResets);
  // 3 comes from the start-up, then five resets take the voices 0 to 4 in turn, which brings the
  // shared index back to 0.
  EXPECT_EQ(voice->voiceSet, (std::vector<int>{3, 0, 1, 2, 3, 4}));
  // Each reset empties the log, so just the lines of the last hint remain, whose failure no longer
  // leads to a reset.
  EXPECT_EQ(logText(), "Speak\r\nSpeak Error: yyyythe sound card is gone\r\n");
  EXPECT_EQ(voice->spoken.back().text, QStringLiteral("Enter text you wish spoken here.如果要说汉语，请在 Voice 列表中选择汉语语音"));
  EXPECT_FALSE(w.speaking());
  EXPECT_TRUE(find<QPushButton>("SpeakBtn")->isEnabled());
  EXPECT_EQ(SpeechMain::ResetVoiceIndex, 0);
}

// Here speaking is accepted and the failure arrives later as an event. The result must be the same
// as for a refused speak: reset, next voice, and an end after a limited number of failures in a
// row.
TEST_F(Trainer, AStreamTheVoiceCouldNotFinishFailsLikeASpeakAndFailuresInARowEnd) {
  SpeechMain::ResetVoiceIndex = 0;
  SpeechMain& w = open();
  // Each reset clears the log: the error lines as they are written.
  QStringList errorLines;
  bool shown = false;
  QObject::connect(find<QPlainTextEdit>("DebugTxtBox"), &QPlainTextEdit::textChanged, [&] {
    // The shown text ends with a line break, so the last section is empty and the one before it is
    // the last full line.
    const QString last = find<QPlainTextEdit>("DebugTxtBox")->toPlainText().section('\n', -2, -2);
    const bool error = last.startsWith("Speak Error: ");
    // The text box may report more than one change while the same line is last; shown keeps that
    // line from being collected twice.
    if (error && !shown) errorLines << last;
    shown = error;
  });
  click("SpeakBtn");
  ASSERT_EQ(voice->spoken.size(), 1u);
  // Every stream fails, the reset's hint text too: the chain of resets ends.
  for (int stream = 1; stream <= 2 * SpeechMain::MaxFailureResets; ++stream) {
    emit voice->StartStream(stream, 0);
    // The failure is only noted here. It takes effect when the same stream ends, on the next line.
    emit voice->SpeakFailed(stream, "the speech engine stopped unexpectedly");
    emit voice->EndStream(stream, 0);
  }
  // Streams 1 to 5 each lead to a reset, which makes six submissions with the first. Streams 6 to
  // 10 write their error and submit nothing, so five error lines stay in the log.
  EXPECT_EQ(int(voice->spoken.size()), 1 + SpeechMain::MaxFailureResets);
  EXPECT_EQ(voice->voiceSet, (std::vector<int>{3, 0, 1, 2, 3, 4}));
  EXPECT_EQ(errorLines.value(0), "Speak Error: yyyythe speech engine stopped unexpectedly");
  EXPECT_EQ(logText().count("Speak Error: yyyythe speech engine stopped unexpectedly\r\n"),
            SpeechMain::MaxFailureResets)
      << "the failures after the last reset stay in the log";
  EXPECT_FALSE(w.speaking());

  // A stream that ends well starts the count again.
  emit voice->EndStream(99, 0);
  emit voice->SpeakFailed(100, "again");
  // Stream 99 ended without a failure, so this one counts as the first in a row and gets a reset,
  // the seventh submission in all.
  emit voice->EndStream(100, 0);
  EXPECT_EQ(int(voice->spoken.size()), 2 + SpeechMain::MaxFailureResets);
}

TEST_F(Trainer, SavingToAWaveFileReportsAStreamThatFailedOnItsWay) {
  SpeechMain& w = open();
  files.answers << QString::fromStdString(home.path("out.wav"));
  // The hook runs while the save waits for the voice, so the failure arrives in the middle of the
  // save, before the command has looked at the outcome.
  voice->onWait = [this] {
    emit voice->SpeakFailed(1, "the speech engine stopped unexpectedly");
  };
  action("menuFileSaveToWave")->trigger();
  EXPECT_TRUE(logText().endsWith("Save to Wave file Error: the speech engine stopped unexpectedly\r\n"))
      << logText().toStdString();
  EXPECT_TRUE(dialogs.shown.empty()) << "no success message";
  // The save has already taken the failure as its own, so the end of the stream must not find it
  // again and start a reset.
  emit voice->EndStream(1, 0);
  EXPECT_EQ(voice->spoken.size(), 1u) << "no reset follows";
  EXPECT_FALSE(w.speaking());
}

TEST_F(Trainer, TheResetCycleRunsOnAcrossReopenings) {
  SpeechMain::ResetVoiceIndex = 0;
  open();
  for (int i = 0; i < 3; ++i) click("ResetBtn");
  // Copied while the voice still exists, since closing the window releases it. The first entry is
  // left out because it is the start-up's choice and not a reset's.
  std::vector<int> seen(voice->voiceSet.begin() + 1, voice->voiceSet.end());
  window->close();
  // The closed window is deleted by a deferred event, and no event loop runs here to deliver it,
  // so the test delivers it by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull()) << "closing deletes the window";
  EXPECT_TRUE(released);
  open();
  for (int i = 0; i < 3; ++i) click("ResetBtn");
  seen.insert(seen.end(), voice->voiceSet.begin() + 1, voice->voiceSet.end());
  // The second window goes on with 3, 4 and then 0 where the first left off after 0, 1, 2: the
  // position in the cycle belongs to the class, not to a window.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

// The counter is static like the reset's voice index: three clicks in the first window and one in
// the second make four.
TEST_F(Trainer, ThePictureCounterRunsOnAcrossReopenings) {
  SpeechMain::PictureCounter = 0;
  open();
  for (int i = 0; i < 3; ++i) find<QPushButton>("Command3")->click();
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(window.isNull());
  EXPECT_EQ(SpeechMain::PictureCounter, 3);
  open();
  find<QPushButton>("Command3")->click();
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(SpeechMain::PictureCounter, 4);
}

TEST_F(Trainer, ResetRestoresTheDefaultsAndSpeaksTheHint) {
  SpeechMain& w = open();
  // Each setting is first moved away from its default, so that the checks below can tell a
  // restored value from an untouched one.
  box("chkSpFlagIsXML")->setChecked(false);
  box("chkSpFlagNLPSpeakPunc")->setChecked(true);
  find<QSlider>("RateSldr")->setValue(5);
  find<QLineEdit>("SkipTxtBox")->setText("3");
  click("SpeakBtn");
  click("ResetBtn");
  EXPECT_EQ(w.speakFlags(), 11);
  EXPECT_EQ(find<QSlider>("RateSldr")->value(), 0);
  EXPECT_EQ(voice->rateValue, 0);
  EXPECT_EQ(voice->volumeValue, 100);
  EXPECT_EQ(find<QLineEdit>("SkipTxtBox")->text(), "0");
  // The line of the first click on Speak is gone; the one left was written by the reset when it
  // spoke its hint, after the log was emptied.
  EXPECT_EQ(logText(), "Speak\r\n") << "the log was emptied, then the hint spoken";
  EXPECT_TRUE(std::find(voice->calls.begin(), voice->calls.end(), "defaultOutput") != voice->calls.end());
  EXPECT_TRUE(w.speaking());
}

// Unlike the reset, this button leaves the rate where the user put it.
TEST_F(Trainer, Command6ChoosesTheFirstVoiceAndLeavesTheRate) {
  open();
  find<QSlider>("RateSldr")->setValue(4);
  click("Command6");
  EXPECT_EQ(find<QComboBox>("VoiceCB")->currentIndex(), 0);
  EXPECT_EQ(voice->voiceSet.back(), 0);
  EXPECT_EQ(find<QSlider>("RateSldr")->value(), 4);
}

TEST_F(Trainer, EventLinesAppearOnlyWithShowEventsButTheirEffectsAlways) {
  open();
  emit voice->Word(1, 0, 0, 5);
  // The selection follows the word although the box for showing events is unchecked.
  EXPECT_EQ(selected(), "Enter");
  EXPECT_EQ(logText(), "");
  box("chkShowEvents")->setChecked(true);
  emit voice->Word(1, 0, 0, 5);
  emit voice->Bookmark(1, 44, "7", 7);
  // The numbers differ from each other so that swapped fields would show in the lines below. The
  // third one, 70, appears in the viseme line as Duration but has no place in the phoneme line.
  emit voice->Phoneme(1, 88, 70, 12, 0, 11);
  emit voice->Viseme(1, 88, 70, 4, 0, 6);
  emit voice->Sentence(1, 0, 0, 32);
  emit voice->AudioLevel(1, 4410, 37);
  emit voice->EnginePrivate(1, 4410, 31);
  emit voice->VoiceChange(1, 0, "Voice B");
  emit voice->StartStream(1, 0);
  emit voice->EndStream(1, 100000);
  const QString expected =
      "  Event: Word, StreamNum=1, StreamPos=0, Pos=0, Length=5\r\n"
      "  Event: BookMark, StreamNumber=1, StreamPosition=44, Bookmark=7, BookmarkId=7\r\n"
      "  Event: Phoneme, StreamNumber=1, StreamPosition=88, NextPhoneId=12, Feature=0, CurrentPhoneId=11\r\n"
      "  Event: Viseme, StreamNum=1, StreamPos=88, Duration=70, VisemeType=4, Feature=0, VisemeId=6\r\n"
      "  Event: Sentence, StreamNum=1, StreamPos=0, Pos=0, Length=32\r\n"
      "  Event: AudioLevel, StreamNumber=1, StreamPosition=4410, AudioLevel=37\r\n"
      "  Event: EnginePrivate, StreamNumber=1, StreamPosition=4410, lParam=31\r\n"
      "  Event: VoiceChange, StreamNum=1, StreamPos=0, Token=Voice B\r\n"
      "  Event: StartStream, StreamNum=1, StreamPos=0\r\n"
      "  Event: EndStream, StreamNum=1, StreamPos=100000\r\n";
  EXPECT_EQ(logText(), expected);
  EXPECT_EQ(find<QComboBox>("VoiceCB")->currentIndex(), 1) << "VoiceChange selects the voice";
  // QPlainTextEdit keeps its lines apart with \n alone, so the log's line ends are converted
  // before comparing.
  EXPECT_EQ(find<QPlainTextEdit>("DebugTxtBox")->toPlainText(), QString(expected).replace("\r\n", "\n"));

  // The flag boxes treat the greyed state as checked; this box does not, so no line is added.
  box("chkShowEvents")->setCheckState(Qt::PartiallyChecked);  // greyed is not checked here
  emit voice->Word(1, 0, 0, 5);
  EXPECT_EQ(logText(), expected);
}

// With equal names the search stops at the first from the top, index 1 and not 4. The comparison
// respects case, so "twin" matches neither entry.
TEST_F(Trainer, AVoiceChangeSelectsTheUpperOfTwoEqualEntries) {
  prepare = [](FakeVoice& v) { v.voices = {"A", "Twin", "B", "C", "Twin"}; };
  open();
  emit voice->VoiceChange(1, 0, "Twin");
  EXPECT_EQ(find<QComboBox>("VoiceCB")->currentIndex(), 1);
  emit voice->VoiceChange(1, 0, "twin");
  EXPECT_EQ(find<QComboBox>("VoiceCB")->currentIndex(), 1) << "no entry matches: nothing changes";
}

TEST_F(Trainer, WithIsFilenameTheSelectionStaysAndOutOfRangeSpansAreLogged) {
  open();
  box("chkSpFlagIsFilename")->setChecked(true);
  emit voice->Word(1, 0, 6, 4);
  emit voice->EndStream(1, 0);
  // With this flag the text box holds a file name, and the positions in the events do not refer to
  // it. Neither the word nor the end of the stream may select anything.
  EXPECT_EQ(selected(), "");
  box("chkSpFlagIsFilename")->setChecked(false);
  // The text has 32 characters, so a span from 30 to 40 runs past its end: it is logged instead of
  // selected.
  emit voice->Word(1, 0, 30, 10);
  EXPECT_EQ(logText(),
            "Failed to high light words. This may be caused by too many charaters in the main text box.\r\n");
}

TEST_F(Trainer, TheLogIsTrimmedFromTheFront) {
  EventLog log;
  log.setText(QString(64001, 'x'));
  // append() returns true when it had to trim. From 64001 characters the first 10240 go, which
  // leaves 53761, and the new line with its \r\n adds 7.
  EXPECT_TRUE(log.append("Speak", ""));
  EXPECT_EQ(log.text().size(), 53761 + 7);
  EXPECT_TRUE(log.text().endsWith(QString(10, 'x') + "Speak\r\n"));
  log.setText(QString(64000, 'x'));
  // 64000 characters are not yet too many, so nothing is cut, even though the new line takes the
  // log to 64006.
  EXPECT_FALSE(log.append("Stop", ""));
  EXPECT_EQ(log.text().size(), 64006);

  open();
  box("chkShowEvents")->setChecked(true);
  // Enough lines to go past the limit, so the log must have been trimmed on the way.
  for (int i = 0; i < 1400; ++i) emit voice->Word(1, i, 0, 5);  // 56 characters a line
  // A line may still be added to a log that has just reached the limit, so the length can go over
  // it by about one line.
  EXPECT_LE(logText().size(), EventLog::Limit + 60);
  QString shown = logText();
  // The text box must be trimmed along with the log, or the two would differ after the first cut.
  EXPECT_EQ(find<QPlainTextEdit>("DebugTxtBox")->toPlainText(), shown.replace("\r\n", "\n").remove('\r'));
}

TEST_F(Trainer, OpenTextFileReadsTheFileIntoTheTextBox) {
  // The folder of the voice is the base for the samples folder where the dialog starts.
  prepare = [this](FakeVoice& v) { v.folder = QString::fromStdString(home.path("texts")) + "/"; };
  open();
  EXPECT_EQ(window->GetDirectory(), QString::fromStdString(home.path("texts")) + "/samples/common");
  QStringEncoder gb("GB18030");
  // Encoded as GB18030 and written without any marker, so the trainer has to arrive at the right
  // characters from the bytes alone.
  const QByteArray bytes = gb.encode(QStringLiteral("小白兔，白又白"));
  home.writeFile("poem.txt", bytes.toStdString());
  files.answers = {QString::fromStdString(home.path("poem.txt"))};
  action("menuFileOpenText")->trigger();
  ASSERT_EQ(files.requests.size(), 1u);
  EXPECT_EQ(files.requests[0].title, "Open a Text File");
  EXPECT_EQ(files.requests[0].initialFolder, window->GetDirectory());
  EXPECT_EQ(files.requests[0].filter, "All Files (*.*)|*.*|Text, XML Files (*.txt;*.xml)|*.txt;*.xml");
  // Counted from one: 2 means the second pair of the filter, the text and XML files.
  EXPECT_EQ(files.requests[0].filterIndex, 2);
  EXPECT_EQ(text()->toPlainText(), QStringLiteral("小白兔，白又白"));

  // No answer is queued any more, so the dialog gives an empty path and the text stays.
  action("menuFileOpenText")->trigger();  // cancelled
  EXPECT_EQ(text()->toPlainText(), QStringLiteral("小白兔，白又白"));
  files.answers = {QString::fromStdString(home.path("missing.txt"))};
  // The scripted dialog does not check its answer, so the path reaches the command, whose own
  // attempt to read the file fails and is logged.
  action("menuFileOpenText")->trigger();
  EXPECT_TRUE(logText().startsWith("Open file: "));
}

TEST_F(Trainer, SpeakWaveFileSpeaksTheFileByName) {
  SpeechMain& w = open();
  files.answers = {"/tmp/song.wav"};
  action("menuFileSpeakWave")->trigger();
  EXPECT_EQ(files.requests[0].title, "Speak a Wave File");
  EXPECT_EQ(files.requests[0].filter, "All Files (*.*)|*.*|Wave Files (*.wav)|*.wav");
  EXPECT_EQ(text()->toPlainText(), "/tmp/song.wav");
  EXPECT_TRUE(box("chkSpFlagIsFilename")->isChecked());
  // 15 is the default 11 plus 4, the bit for speaking a file by its name.
  EXPECT_EQ(voice->spoken.back().flags, 15);
  EXPECT_EQ(logText(), "Speak .wav file\r\nSpeak\r\n");
  EXPECT_TRUE(w.speaking());

  // The stream ends first, because otherwise the last check could not tell whether the cancelled
  // command left the trainer idle.
  emit voice->EndStream(1, 0);
  action("menuFileSpeakWave")->trigger();  // cancelled: idle, no line
  EXPECT_EQ(logText(), "Speak .wav file\r\nSpeak\r\n");
  EXPECT_FALSE(w.speaking());
}

// The dialog may refuse a file and give a reason instead of a path. Each command puts its own
// words before that reason, logs one line and leaves the text, the flags and the voice alone.
TEST_F(Trainer, ADialogThatGivesNoFileIsTheCommandsErrorLine) {
  SpeechMain& w = open();
  const struct {
    const char* action;
    const char* line;
  } cases[] = {{"menuFileSpeakWave", "Speak Wave Error: File not found: /tmp/gone.wav\r\n"},
               {"menuFileOpenText", "Open file: File not found: /tmp/gone.wav\r\n"},
               {"menuFileSaveToWave", "Save to Wave file Error: File not found: /tmp/gone.wav\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    files.failures = {"File not found: /tmp/gone.wav"};
    // The log is not emptied between the commands, so each round compares with what was there
    // before plus one line.
    const QString before = logText();
    action(c.action)->trigger();
    EXPECT_EQ(logText(), before + c.line);
  }
  EXPECT_TRUE(voice->spoken.empty());
  // The voice records the opening of a wave file as a call beginning with "file ", as the save
  // test below shows.
  for (const QString& call : voice->calls) EXPECT_FALSE(call.startsWith("file ")) << "no wave file opened";
  EXPECT_EQ(text()->toPlainText(), "Enter text you wish spoken here.");
  EXPECT_FALSE(box("chkSpFlagIsFilename")->isChecked());
  EXPECT_FALSE(w.speaking());
}

// An empty result means that the file can be opened. A missing path and a folder get different
// messages, each ending in the path.
TEST(FileDialogChoice, AFileToOpenMustBeThereAndBeAFile) {
  TempHome home;
  home.writeFile("song.wav", "RIFF");
  const QString folder = QString::fromStdString(home.path());
  EXPECT_EQ(QtFileDialogs::openFailure(folder + "/song.wav"), "");
  EXPECT_EQ(QtFileDialogs::openFailure(folder + "/gone.wav"), "File not found: " + folder + "/gone.wav");
  EXPECT_EQ(QtFileDialogs::openFailure(folder), "Path is a folder: " + folder);
}

TEST_F(Trainer, TabLeavesTheTextBoxAndReachesTheCoveredControls) {
  SpeechMain& w = open();
  w.show();
  // Keyboard focus needs a window that is shown and active, so the test activates it and waits
  // before sending keys.
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  text()->setFocus();
  QTest::keyClick(text(), Qt::Key_Tab);
  // A QPlainTextEdit would by default take the key as a tab character, so the unchanged text shows
  // that Tab moves the focus instead.
  EXPECT_EQ(text()->toPlainText(), "Enter text you wish spoken here.");
  EXPECT_NE(QApplication::focusWidget(), text());
  QSet<QString> reached;
  // The limit of 40 steps ends the loop if the focus never comes back to the text box; the check
  // after it then fails.
  for (int i = 0; i < 40 && QApplication::focusWidget() != text(); ++i) {
    reached << QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(QApplication::focusWidget(), text()) << "Tab goes round the window";
  for (const char* covered : {"chkShowEvents", "chkSpFlagIsFilename", "chkSpFlagPersistXML", "chkSpFlagIsXML"})
    EXPECT_TRUE(reached.contains(covered)) << covered;
}

TEST_F(Trainer, SaveToWaveFileWritesWithTheChosenFormatAndGivesTheOutputBack) {
  open();
  auto* formats = find<QComboBox>("FormatCB");
  formats->setCurrentIndex(1);
  emit formats->activated(1);
  files.answers = {"/tmp/out.wav"};
  // Emptied after the start-up and the choice of format, so the comparisons below see just what
  // the save does.
  voice->calls.clear();
  voice->outputSet.clear();
  action("menuFileSaveToWave")->trigger();
  EXPECT_EQ(files.requests[0].title, "Save to a Wave File");
  // 5 is the value of format entry 1. The wait has to come before the file is closed, or speech
  // still being written would be cut off.
  EXPECT_EQ(voice->calls, (std::vector<QString>{"file /tmp/out.wav 5", "wait", "closeFile"}));
  // After the file is closed the voice is given its audio output again, and the line below shows
  // that it keeps the chosen format.
  EXPECT_EQ(voice->outputSet, std::vector<int>{0});
  EXPECT_EQ(voice->formatSet.back(), 5);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "WAV file successfully written!");
  EXPECT_EQ(dialogs.shown[0].title, "File Saved");
  EXPECT_EQ(logText(), "Save to .wav file\r\n");
}

TEST_F(Trainer, SkipTakesARoundedCountOrLogsTheError) {
  open();
  click("SpeakBtn");  // Skip works while speaking
  auto* count = find<QLineEdit>("SkipTxtBox");
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Negative numbers and spaces
  // around the number are accepted.
  const std::pair<const char*, int> cases[] = {{"2.5", 2}, {"3.5", 4}, {"-1", -1}, {" 7 ", 7}};
  for (const auto& [t, n] : cases) {
    count->setText(t);
    click("SkipBtn");
    ASSERT_FALSE(voice->skipped.empty());
    EXPECT_EQ(voice->skipped.back(), n) << t;
  }
  // No number, a number too large and an empty box: each is logged as an error and the voice is
  // not asked to skip.
  for (const char* bad : {"abc", "40000", ""}) {
    count->setText(bad);
    const size_t before = voice->skipped.size();
    click("SkipBtn");
    EXPECT_EQ(voice->skipped.size(), before) << bad;
    EXPECT_TRUE(logText().section("\r\n", -2, -2).startsWith("Skip Error: ")) << bad;
  }
}

// Leaving through the menu both deletes the window and asks for the program's end, exactly once
// although the window closes as well.
TEST_F(Trainer, QuitClosesTheTrainerAndEndsTheProgram) {
  open();
  window->show();
  action("menuFileExit")->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(released);
  EXPECT_EQ(ended, 1);
}

TEST_F(Trainer, TheMenusHaveTheirShortcuts) {
  open();
  EXPECT_EQ(action("menuFileOpenText")->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(action("menuFileSpeakWave")->shortcut(), QKeySequence("Ctrl+W"));
  EXPECT_EQ(action("menuFileSaveToWave")->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(action("menuFileExit")->shortcut(), QKeySequence("Ctrl+Q"));
  action("menuAbout")->trigger();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "About Speech Trainer");
  EXPECT_TRUE(dialogs.shown[0].text.startsWith("Speech Trainer\r\n\r\n"));
  EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Information);
}

// The filter alternates descriptions and patterns, separated by bars. The description's own
// bracket is replaced by Qt's form, with spaces between patterns, and *.* becomes * so that names
// without a dot match too.
TEST(FileDialogFilters, BecomeQtNameFilters) {
  EXPECT_EQ(QtFileDialogs::nameFilters("All Files (*.*)|*.*|Text, XML Files (*.txt;*.xml)|*.txt;*.xml"),
            (QStringList{"All Files (*)", "Text, XML Files (*.txt *.xml)"}));
}
