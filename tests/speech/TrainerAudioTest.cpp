// The trainer end to end with the real voice: audio reaches the test environment's null sink,
// and the selection follows the words while they play. Without a sound server the output list
// shows its placeholder.
#include <gtest/gtest.h>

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

namespace {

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
    if (!s.isEmpty() && (selections.isEmpty() || selections.back() != s)) selections << s;
    if (const char* shot = std::getenv("TAVIMO_SPEECH_SCREENSHOT"); shot && selections.size() == 3)
      w->grab().save(shot);  // to look at the trainer while it speaks
  });

  AudioCapture capture;
  QTest::qWait(100);
  w->findChild<QPushButton*>("SpeakBtn")->click();
  EXPECT_TRUE(w->speaking());
  for (int i = 0; i < 100 && w->speaking(); ++i) capture.recordFor(100);
  const QByteArray pcm = capture.recordFor(200);

  EXPECT_FALSE(w->speaking());
  EXPECT_GT(AudioCapture::peak(pcm), 2000) << "the speech was heard";
  ASSERT_GE(selections.size(), 8);
  EXPECT_EQ(selections.mid(0, 3), (QStringList{"One", "little", "duck"}));
  EXPECT_TRUE(selections.contains(QStringLiteral("鸭")));
  EXPECT_EQ(selections.back(), text->toPlainText()) << "the whole text at the end";
  w->close();
  EXPECT_EQ(ended, 0) << "closing the trainer leaves the program running";
}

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
