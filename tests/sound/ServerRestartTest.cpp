// The sound server goes away under an open stream and comes back: the player neither crashes
// nor stays mute. Runs its own PulseAudio with a null sink, so it can stop and start it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "AudioCapture.h"
#include "PrivateSoundServer.h"
#include "platform/AudioSoundPlayer.h"

using namespace tavimo::platform;

namespace {

TEST(AudioSoundPlayerServerRestart, PlaysAgainOnceTheServerIsBack) {
  if (QStandardPaths::findExecutable("pulseaudio").isEmpty() ||
      QStandardPaths::findExecutable("pacat").isEmpty())
    GTEST_SKIP() << "needs pulseaudio and pacat";
  QTemporaryDir folder;
  PrivateSoundServer server(folder.path());
  ASSERT_TRUE(server.start());
  qputenv("PULSE_SERVER", ("unix:" + server.socket()).toUtf8());

  const std::string effect = TAVIMO_BIN_DIR "/sound/over.wav";
  AudioSoundPlayer player;
  player.play(effect);
  QTest::qWait(300);
  server.stop();
  for (int i = 0; i < 3; ++i) {
    player.play(effect);
    player.beep();
    QTest::qWait(300);
  }

  ASSERT_TRUE(server.start());
  QProcess recorder;
  recorder.start("parec", {"--server=unix:" + server.socket(), "--device=ci_null.monitor",
                           "--latency-msec=10", "--format=s16le", "--rate=44100", "--channels=1"});
  for (int waited = 0; recorder.bytesAvailable() == 0 && waited < 8000; waited += 50)
    QTest::qWait(50);
  ASSERT_GT(recorder.bytesAvailable(), 0) << "the recorder delivers nothing";
  recorder.readAll();
  // Qt finds the new server in its own time; the player must not stay mute after that.
  int peak = 0;
  for (int i = 0; i < 20 && peak < 2000; ++i) {
    player.play(effect);
    QTest::qWait(400);
    peak = AudioCapture::peak(recorder.readAll());
  }
  EXPECT_GT(peak, 2000);
  recorder.terminate();
  recorder.waitForFinished(5000);
}

}  // namespace
