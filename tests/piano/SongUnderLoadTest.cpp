// The built-in song on a busy machine: every core is kept busy and the window itself stalls now
// and then, and still the whole song plays without a dropout.
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "AudioCapture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "piano/Form5.h"
#include "piano/LinuxMidiSystem.h"
#include "piano/PianoSettings.h"
#include "platform/PushAudioOutput.h"

using namespace tavimo::piano;
using namespace tavimo::platform;

namespace {

void spin(std::chrono::milliseconds d) {
  const auto end = std::chrono::steady_clock::now() + d;
  while (std::chrono::steady_clock::now() < end) {
  }
}

TEST(SongUnderLoad, PlaysWithoutADropout) {
  if (!AudioCapture::available()) GTEST_SKIP() << "not in the audio test environment";
  TempHome home;
  home.copyFromProgram("genmidi.txt");
  home.copyFromProgram("haap.txt");
  LinuxMidiSystem system(synthOptions(home.folder()));
  ScriptedDialogs dialogs;
  AudioCapture capture;
  const qsizetype before = capture.recordFor(0).size();

  std::atomic<bool> busy{true};
  std::vector<std::thread> load;
  for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
    load.emplace_back([&busy] {
      while (busy) spin(std::chrono::milliseconds(10));
    });
  QTimer stall;  // a window that now and then takes long over its work
  QObject::connect(&stall, &QTimer::timeout, [] { spin(std::chrono::milliseconds(40)); });
  stall.start(200);

  Form5 form(home.folder(), dialogs, system);
  form.setEndProgram([] {});
  form.show();
  ASSERT_TRUE(form.songPlaying());
  PushAudioOutput* out = system.synth().output();
  ASSERT_NE(out, nullptr);
  // The song's steps come every 150 ms: about 22 s. Dropouts are counted while it plays, and
  // when each one came, with the buffer it came with, is told if there are any.
  int underruns = 0;
  std::string when;
  QElapsedTimer clock;
  clock.start();
  for (int waited = 0; form.songPlaying() && waited < 40000; waited += 10) {
    if (const int n = out->underruns(); n != underruns) {
      when += QStringLiteral(" %1 s (%2 frames)")
                  .arg(double(clock.elapsed()) / 1000, 0, 'f', 2)
                  .arg(out->bufferBytes() / 4)
                  .toStdString();
      underruns = n;
    }
    QTest::qWait(10);
  }
  stall.stop();
  busy = false;
  for (std::thread& t : load) t.join();

  EXPECT_FALSE(form.songPlaying());
  EXPECT_EQ(underruns, 0) << "the sound ran dry during the song at" << when;
  EXPECT_GT(AudioCapture::peak(capture.recordFor(0).mid(before)), 1000) << "the song was heard";
  EXPECT_TRUE(dialogs.shown.empty());
  form.close();
}

}  // namespace
