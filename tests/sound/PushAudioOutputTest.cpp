// The push-mode output on the test environment's sound server: its stream is there while it
// runs and gone as soon as it stops or goes away, and its buffer grows only as far as dropouts
// that come again make it, and comes back once they have stopped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "AudioCapture.h"
#include "platform/PushAudioOutput.h"

using namespace tavimo::platform;

namespace {

AudioFormat stereo16() {
  AudioFormat f;
  f.setSampleRate(44100);
  f.setChannelCount(2);
  f.setSampleFormat(AudioFormat::Int16);
  return f;
}

qint64 silence(char* data, qint64 maxBytes) {
  std::fill(data, data + maxBytes, 0);
  return maxBytes;
}

// Streams this process holds open on the sound server, once the count has settled on `wanted`
// (the server drops a closed stream in its own time), or the last count seen.
int ourStreams(int wanted) {
  const QString mine =
      QString("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
  int n = -1;
  for (int i = 0; i < 20 && n != wanted; ++i) {
    QProcess p;
    p.start("pactl", {"list", "sink-inputs"});
    p.waitForFinished(5000);
    n = int(QString::fromUtf8(p.readAllStandardOutput()).count(mine));
    if (n != wanted) QTest::qWait(50);
  }
  return n;
}

TEST(PushAudioOutput, HoldsAStreamOnlyWhileItRuns) {
  if (PushAudioOutput::defaultDevice().isNull()) GTEST_SKIP() << "no audio output here";
  for (bool onAudioThread : {false, true}) {
    SCOPED_TRACE(onAudioThread ? "filled on the audio thread" : "filled on this thread");
    {
      PushAudioOutput out;
      out.setFillOnAudioThread(onAudioThread);
      for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(out.start(PushAudioOutput::defaultDevice(), stereo16(), silence));
        QTest::qWait(100);
        EXPECT_EQ(ourStreams(1), 1);
        EXPECT_GT(out.framesPlayed(), 0);
        EXPECT_LE(out.framesPlayed(), out.framesWritten());
        out.stop();
        EXPECT_EQ(ourStreams(0), 0);
      }
      ASSERT_TRUE(out.start(PushAudioOutput::defaultDevice(), stereo16(), silence));
    }
    EXPECT_EQ(ourStreams(0), 0);  // the running output went away with its stream
  }
}

TEST(PushAudioOutput, DropSilencesWhatTheServerHoldsAndKeepsTheStream) {
  if (!AudioCapture::available()) GTEST_SKIP() << "needs scripts/with-test-env";
  AudioCapture capture;
  PushAudioOutput out;
  bool tone = true;
  qint64 frame = 0;
  // Half a second of sound lies in the server: a tone, then silence once dropped.
  ASSERT_TRUE(out.start(PushAudioOutput::defaultDevice(), stereo16(),
                        [&](char* data, qint64 maxBytes) {
                          auto* s = reinterpret_cast<int16_t*>(data);
                          for (qint64 i = 0; i < maxBytes / 4; ++i, ++frame)
                            s[2 * i] = s[2 * i + 1] = tone ? int16_t(frame % 100 < 50 ? 12000 : -12000) : 0;
                          return maxBytes / 4 * 4;
                        },
                        44100 * 4 / 2));
  const qsizetype before = capture.recordFor(300).size();
  EXPECT_GT(AudioCapture::peak(capture.recordFor(0).mid(before / 2)), 5000) << "the tone plays";
  tone = false;
  out.drop();
  EXPECT_EQ(out.framesPlayed(), out.framesWritten()) << "what was dropped counts as played";
  const qsizetype dropped = capture.recordFor(100).size();
  EXPECT_LT(AudioCapture::peak(capture.recordFor(300).mid(dropped)), 500) << "nothing of the tone is left";
  EXPECT_EQ(ourStreams(1), 1) << "the stream stays";
}

TEST(PushAudioOutput, AFillOnTheAudioThreadThatCameUpShortPlaysWhatAnotherThreadHandsOverLater) {
  if (!AudioCapture::available()) GTEST_SKIP() << "needs scripts/with-test-env";
  AudioCapture capture;
  PushAudioOutput out;
  out.setFillOnAudioThread(true);
  std::atomic<qint64> due{0};  // frames of tone the producer has
  qint64 frame = 0;
  ASSERT_TRUE(out.start(PushAudioOutput::defaultDevice(), stereo16(), [&](char* data, qint64 maxBytes) {
    const qint64 n = std::min(due.load(), maxBytes / 4);
    auto* s = reinterpret_cast<int16_t*>(data);
    for (qint64 i = 0; i < n; ++i, ++frame) s[2 * i] = s[2 * i + 1] = int16_t(frame % 100 < 50 ? 12000 : -12000);
    due -= n;
    return n * 4;
  }));
  const qsizetype quiet = capture.recordFor(300).size();
  EXPECT_LT(AudioCapture::peak(capture.recordFor(0).mid(quiet / 2)), 500) << "nothing to play yet";
  std::thread producer([&] {
    due = 44100 / 5;
    out.feedNow();
  });
  producer.join();
  EXPECT_GT(AudioCapture::peak(capture.recordFor(300).mid(quiet)), 5000) << "the tone plays";
}

// An output whose producer starves on purpose. Its buffer is long enough that a busy test
// machine does not run it dry by itself: only the producer does.
struct Starving {
  static constexpr int Bytes = 8192 * 4, Limit = 2 * Bytes;
  PushAudioOutput out;
  std::atomic<bool> starved{false};

  explicit Starving(int calmMs = 30000) {
    out.setFillOnAudioThread(true);
    out.setBufferGrowth(Limit, calmMs);
  }
  bool start() {
    return out.start(PushAudioOutput::defaultDevice(), stereo16(),
                     [this](char* data, qint64 maxBytes) { return starved ? 0 : silence(data, maxBytes); },
                     Bytes);
  }
  void runDry() {
    const int before = out.underruns();
    starved = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return out.underruns() > before; }, 5000)) << "no dropout";
    starved = false;
    out.feedNow();
  }
};

TEST(PushAudioOutput, ABufferGrowsOnlyWhenTheSoundRunsDryAgainAndNeverPastItsLimit) {
  if (!AudioCapture::available()) GTEST_SKIP() << "needs scripts/with-test-env";
  Starving s;
  PushAudioOutput& out = s.out;
  const int bytes = Starving::Bytes, limit = Starving::Limit;
  ASSERT_TRUE(s.start());
  const auto runDry = [&] { s.runDry(); };
  runDry();
  EXPECT_EQ(out.bufferBytes(), bytes) << "a single dropout leaves the buffer as it is";
  runDry();
  EXPECT_GT(out.bufferBytes(), bytes) << "a dropout soon after another makes it longer";
  for (int i = 0; i < 3; ++i) runDry();
  EXPECT_EQ(out.bufferBytes(), limit) << "up to its limit and no further";
}

TEST(PushAudioOutput, AGrownBufferStepsBackToItsSizeOnceTheSoundNoLongerRunsDry) {
  if (!AudioCapture::available()) GTEST_SKIP() << "needs scripts/with-test-env";
  Starving s(1000);  // a short calm stretch, so the test does not wait minutes
  ASSERT_TRUE(s.start());
  for (int i = 0; i < 8 && s.out.bufferBytes() < Starving::Limit; ++i) s.runDry();
  ASSERT_EQ(s.out.bufferBytes(), Starving::Limit);
  const int dropouts = s.out.underruns();
  std::vector<int> sizes{s.out.bufferBytes()};
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        if (s.out.bufferBytes() != sizes.back()) sizes.push_back(s.out.bufferBytes());
        return sizes.back() == Starving::Bytes;
      },
      30000))
      << "still " << sizes.back() << " bytes";
  EXPECT_GT(sizes.size(), 2u) << "a step at a time";
  EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend())) << "only down";
  EXPECT_EQ(s.out.underruns(), dropouts) << "stepping back does not run it dry";
}

}  // namespace
