// Without a sound server (PULSE_SERVER points nowhere) the player does nothing: no crash, no
// message on the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryFile>
#include <QTest>
#include <cstdio>

#include "platform/AudioSoundPlayer.h"

using namespace tavimo::platform;

namespace {

QString captured;
void recordMessage(QtMsgType, const QMessageLogContext& context, const QString& text) {
  captured += QString("[%1] %2\n").arg(context.category, text);
}

TEST(AudioSoundPlayerWithoutDevice, PlayAndBeepDoNothing) {
  // Everything written to stderr, by Qt or by the sound libraries, goes to a file.
  QTemporaryFile err;
  ASSERT_TRUE(err.open());
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(err.handle(), STDERR_FILENO);
  const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
  {
    AudioSoundPlayer player;
    for (int i = 0; i < 3; ++i) {
      player.play(TAVIMO_BIN_DIR "/sound/move.wav");
      player.beep();
      player.play(TAVIMO_BIN_DIR "/sound/missing.wav");
      QTest::qWait(100);
    }
  }
  qInstallMessageHandler(previous);
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);

  EXPECT_EQ(captured.toStdString(), "");
  EXPECT_EQ(err.readAll(), QByteArray());
}

}  // namespace
