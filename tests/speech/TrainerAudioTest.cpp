// The trainer end to end with the real voice: audio reaches the test environment's null sink,
// and the selection follows the words while they play. Without a sound server the output list
// shows its placeholder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "AudioCapture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "speech/SpeechMain.h"

using namespace tavimo::platform;
using namespace tavimo::speech;

namespace {

// Platform settings that replace just the end of the program with a counter; the voice is left to
// the trainer's defaults. The counter is captured by reference and has to outlive the window.
SpeechPlatform keepRunning(int& ended) {
  SpeechPlatform p;
  p.endProgram = [&ended] { ++ended; };
  return p;
}

}  // namespace

TEST(TrainerAudio, SpeakIsHeardAndTheSelectionMovesWordByWord) {
  if (!AudioCapture::available()) GTEST_SKIP() << "needs scripts/with-test-env";
  TempHome home;
  ScriptedDialogs dialogs;
  int ended = 0;
  QPointer<SpeechMain> w = new SpeechMain(home.folder(), dialogs, keepRunning(ended));
  ASSERT_TRUE(w->startedUp());
  w->show();
  auto* text = w->findChild<QPlainTextEdit*>("MainTxtBox");
  text->setPlainText(QStringLiteral("One little duck swims in the pond, 小鸭子游泳."));
  QStringList selections;
  QObject::connect(text, &QPlainTextEdit::selectionChanged, [&] {
    const QString s = text->textCursor().selectedText();
    // Empty selections and repeats of the last one are left out, so the list holds one entry for
    // each step of the highlighting.
    if (!s.isEmpty() && (selections.isEmpty() || selections.back() != s)) selections << s;
    if (const char* shot = std::getenv("TAVIMO_SPEECH_SCREENSHOT"); shot && selections.size() == 3)
      w->grab().save(shot);  // to look at the trainer while it speaks
  });

  AudioCapture capture;
  QTest::qWait(100);
  w->findChild<QPushButton*>("SpeakBtn")->click();
  EXPECT_TRUE(w->speaking());
  // Recording also gives the trainer time to speak. The loop ends with the speech or after 100
  // rounds of 100 ms, about ten seconds, so a voice that hangs fails the test instead of blocking
  // it.
  for (int i = 0; i < 100 && w->speaking(); ++i) capture.recordFor(100);
  const QByteArray pcm = capture.recordFor(200);

  EXPECT_FALSE(w->speaking());
  EXPECT_GT(AudioCapture::peak(pcm), 2000) << "the speech was heard";
  ASSERT_GE(selections.size(), 8);
  EXPECT_EQ(selections.mid(0, 3), (QStringList{"One", "little", "duck"}));
  // A single Han character is selected by itself, so the highlighting goes through the Chinese
  // part in smaller steps than the sentence.
  EXPECT_TRUE(selections.contains(QStringLiteral("鸭")));
  EXPECT_EQ(selections.back(), text->toPlainText()) << "the whole text at the end";
  w->close();
  EXPECT_EQ(ended, 0) << "closing the trainer leaves the program running";
}

// Each case makes the speech engine fail in the middle of its work. The trainer must survive,
// report the error, reset itself and then speak an ordinary text, all in the same window.
TEST(TrainerAudio, TextsOnWhichTheSpeechLibraryCrashesFailAndTheTrainerSpeaksOn) {
  if (!AudioCapture::available()) GTEST_SKIP() << "needs scripts/with-test-env";
  // espeak-ng 1.51 reads memory it has freed on these.
  struct Case {
    const char* what;
    QString text;
    int voice;  // in the trainer's list
    bool speakPunctuation;
  };
  const Case cases[] = {
      {"Han, '=', Gujarati, division sign; English, spoken punctuation", QStringLiteral("\u6587=\u0AF7\u00F7"), 0, true},
      {"Bengali digit, quote, '='; the mixed voice", QStringLiteral("\u09E8\"="), 3, false},
  };
  TempHome home;
  ScriptedDialogs dialogs;
  int ended = 0;
  QPointer<SpeechMain> w = new SpeechMain(home.folder(), dialogs, keepRunning(ended));
  ASSERT_TRUE(w->startedUp());
  w->show();
  auto* text = w->findChild<QPlainTextEdit*>("MainTxtBox");
  auto* voices = w->findChild<QComboBox*>("VoiceCB");
  auto* log = w->findChild<QPlainTextEdit*>("DebugTxtBox");
  // The reset that follows a failure clears the log: keep the error lines as they appear.
  QStringList errors;
  QObject::connect(log, &QPlainTextEdit::textChanged, [&] {
    const QString last = log->toPlainText().section('\n', -2, -2);
    // Lines already collected are skipped, so further changes of the log do not count the same
    // error again.
    if (last.startsWith("Speak Error: ") && !errors.contains(last)) errors << last;
  });
  AudioCapture capture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors.clear();
    voices->setCurrentIndex(c.voice);
    // activated() is sent by hand because setCurrentIndex() does not send it. Voice and
    // punctuation are set in each round, since the reset of the round before has changed both.
    emit voices->activated(c.voice);
    w->findChild<QCheckBox*>("chkSpFlagNLPSpeakPunc")->setChecked(c.speakPunctuation);
    text->setPlainText(c.text);
    w->findChild<QPushButton*>("SpeakBtn")->click();
    // Waits for the error at most 100 times 50 ms, about five seconds.
    for (int i = 0; i < 100 && errors.isEmpty(); ++i) capture.recordFor(50);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Speak Error: yyyythe speech engine stopped unexpectedly"))
        << errors[0].toStdString();
    EXPECT_TRUE(text->toPlainText().startsWith("Enter text you wish spoken here.")) << "the reset speaks its hint";
    // Ends the hint that the reset is speaking, so that it cannot be taken for the text that
    // follows.
    w->findChild<QPushButton*>("StopBtn")->click();

    text->setPlainText(QStringLiteral("One little duck."));
    QStringList words;
    // The connection is kept so that it can be cut at the end of the round: the lambda refers to
    // words, which is gone after that.
    QMetaObject::Connection c1 = QObject::connect(text, &QPlainTextEdit::selectionChanged,
                                                  [&] { words << text->textCursor().selectedText(); });
    capture.recordFor(300);  // the stopped speech dies away
    // The recording grows from its start, so its length now marks where the next text begins. The
    // peak below is taken from the sound after that point, which leaves the hint out.
    const qsizetype heardBefore = capture.recordFor(0).size();
    w->findChild<QPushButton*>("SpeakBtn")->click();
    for (int i = 0; i < 100 && w->speaking(); ++i) capture.recordFor(100);
    QObject::disconnect(c1);
    EXPECT_GT(AudioCapture::peak(capture.recordFor(100).mid(heardBefore)), 2000) << "the next text was heard";
    EXPECT_TRUE(words.contains("little")) << words.join('|').toStdString();
  }
  EXPECT_EQ(ended, 0);
  // The QPointer would be null if the window had been deleted along the way.
  EXPECT_TRUE(w) << "the trainer lives on";
  delete w;
}

// Start-up without any output has to succeed: the list shows a disabled placeholder, the error is
// logged, and the voice at index 3 is chosen as usual.
TEST(TrainerAudio, WithoutASoundServerTheOutputListShowsThePlaceholder) {
  // Run with PULSE_SERVER pointing nowhere (see CMakeLists.txt).
  if (!std::getenv("PULSE_SERVER")) GTEST_SKIP() << "needs PULSE_SERVER=unix:/nonexistent";
  TempHome home;
  ScriptedDialogs dialogs;
  int ended = 0;
  QPointer<SpeechMain> w = new SpeechMain(home.folder(), dialogs, keepRunning(ended));
  ASSERT_TRUE(w->startedUp());
  auto* outputs = w->findChild<QComboBox*>("AudioOutputCB");
  EXPECT_EQ(outputs->itemText(0), "No audio ouput object available");
  EXPECT_FALSE(outputs->isEnabled());
  EXPECT_TRUE(w->log().text().startsWith("Set audio output error: ")) << w->log().text().toStdString();
  EXPECT_EQ(w->findChild<QComboBox*>("VoiceCB")->currentIndex(), 3);
  delete w;
}
