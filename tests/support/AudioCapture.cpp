/*
 * Keeps a growing buffer of captured 16-bit samples and measures loudness in it. The constructor
 * waits for the first samples and throws them away; after that each recordFor appends what has
 * arrived and returns the whole buffer, so a second call includes the first one's sound. The
 * measuring functions are static and work on any such buffer.
 */
#include "AudioCapture.h"

#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>
#include <string>

#include "SoundCapture.h"

struct AudioCapture::Impl {
  SoundCapture source{4096};
  QByteArray data;
};

bool AudioCapture::available() {
  const char* audio = std::getenv("TAVIMO_TEST_AUDIO");
  return audio && std::string(audio) == "1";
}

AudioCapture::AudioCapture() : d(new Impl) {
  // A new capture stream delivers nothing for its first moments: recording starts once it does,
  // so that silence is never mistaken for a quiet program.
  QElapsedTimer t;
  t.start();
  // A source that failed to open skips the wait; a silent one costs four seconds at the most.
  while (d->source.ok() && d->data.isEmpty() && t.elapsed() < 4000) {
    QTest::qWait(10);
    d->data += d->source.takeAll();
  }
  d->data.clear();
}

AudioCapture::~AudioCapture() { delete d; }

QByteArray AudioCapture::recordFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QTest::qWait(5);
  d->data += d->source.takeAll();
  return d->data;
}

int AudioCapture::peak(const QByteArray& pcm16) {
  const auto* s = reinterpret_cast<const int16_t*>(pcm16.constData());
  int p = 0;
  for (qsizetype i = 0; i < pcm16.size() / 2; ++i) p = std::max(p, std::abs(int(s[i])));
  return p;
}

// Sample 4410 at rate 44100 gives 100 ms.
double AudioCapture::firstSoundMs(const QByteArray& pcm16, int threshold, int rate) {
  const auto* s = reinterpret_cast<const int16_t*>(pcm16.constData());
  for (qsizetype i = 0; i < pcm16.size() / 2; ++i)
    if (std::abs(int(s[i])) > threshold) return 1000.0 * double(i) / rate;
  return -1;
}
