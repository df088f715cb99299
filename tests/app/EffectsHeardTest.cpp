// The main window with the real sound player on the test sound server: a step is heard when
// the sound is on, and nothing when it is off.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "AudioCapture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/Form1.h"
#include "game/LevelFile.h"
#include "game/LevelText.h"
#include "platform/AudioSoundPlayer.h"
#include "platform/Random.h"

using namespace tavimo::app;
using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::playroom;

namespace {

class EffectsHeardTest : public ::testing::TestWithParam<bool> {};

TEST_P(EffectsHeardTest, StepsAreHeardOnlyWithTheSoundOn) {
  if (!AudioCapture::available()) GTEST_SKIP() << "needs the test sound server";
  const bool soundOn = GetParam();
  TempHome home;
  std::filesystem::create_directories(home.path("BBK"));
  ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX1.bbk"),
                             levelFromText("#########\n#@     $.#\n#########\n").cells));
  home.copyFromProgram("sound");
  home.writeFile("box.ini", std::string("[sound]\nsound=") + (soundOn ? "True" : "False") + "\n");
  ScriptedDialogs dialogs;
  AudioSoundPlayer sound;
  Random random;
  Form1 form(home.folder(), dialogs, sound, random);
  form.Form_Load();
  // The ball's bounces beep whatever the switch says: keep the play room still.
  form.Timer3.stop();
  form.Timer4.stop();
  form.Timer5.stop();
  form.show();

  AudioCapture capture;
  capture.recordFor(300);
  QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
  QTest::keyClick(keys, Qt::Key_Right);
  QTest::keyClick(keys, Qt::Key_Up);  // refused: the refusal sound
  const int peak = AudioCapture::peak(capture.recordFor(1500));
  ASSERT_EQ(form.game().moveCount(), 1);
  if (soundOn) EXPECT_GT(peak, 1000) << "the step was not heard";
  else EXPECT_LT(peak, 300) << "sound was heard with the sound switched off";
}

INSTANTIATE_TEST_SUITE_P(, EffectsHeardTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "SoundOn" : "SoundOff"; });

}  // namespace
