// The push-mode output on the test environment's sound server: a stopped sink is deleted once
// its stream is gone, and at the latest when the output itself goes away.
#include <gtest/gtest.h>

#include <QAudioSink>
#include <QSet>
#include <QTest>

#include "platform/PushAudioOutput.h"

namespace {

QAudioFormat stereo16() {
  QAudioFormat f;
  f.setSampleRate(44100);
  f.setChannelCount(2);
  f.setSampleFormat(QAudioFormat::Int16);
  return f;
}

qint64 silence(char* data, qint64 maxBytes) {
  std::fill(data, data + maxBytes, 0);
  return maxBytes;
}

TEST(PushAudioOutput, StoppedSinksAreDeletedEvenWhenTheOutputGoesFirst) {
  if (PushAudioOutput::defaultDevice().isNull()) GTEST_SKIP() << "no audio output here";
  int deleted = 0;
  QSet<QAudioSink*> stopped;
  {
    PushAudioOutput out;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(out.start(PushAudioOutput::defaultDevice(), stereo16(), silence));
      QTest::qWait(30);
      out.stop();
      for (QAudioSink* sink : out.findChildren<QAudioSink*>())
        if (!stopped.contains(sink)) {
          stopped.insert(sink);
          QObject::connect(sink, &QObject::destroyed, [&deleted] { ++deleted; });
        }
    }
  }
  EXPECT_EQ(stopped.size(), 3);
  EXPECT_EQ(deleted, 3);
}

}  // namespace
