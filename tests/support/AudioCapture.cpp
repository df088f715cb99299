#include "AudioCapture.h"

#include <QAudioSource>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QTest>
#include <cstdlib>
#include <string>

struct AudioCapture::Impl {
  std::unique_ptr<QAudioSource> source;
  QIODevice* io = nullptr;
  QByteArray data;
};

bool AudioCapture::available() {
  const char* audio = std::getenv("TAVIMO_TEST_AUDIO");
  return audio && std::string(audio) == "1";
}

AudioCapture::AudioCapture() : d(new Impl) {
  QAudioFormat f;
  f.setSampleRate(44100);
  f.setChannelCount(1);
  f.setSampleFormat(QAudioFormat::Int16);
  QAudioDevice device = QMediaDevices::defaultAudioInput();
  for (const QAudioDevice& in : QMediaDevices::audioInputs())
    if (in.id() == "ci_capture") device = in;
  d->source = std::make_unique<QAudioSource>(device, f);
  d->source->setBufferSize(4096);
  d->io = d->source->start();
  if (d->io)
    QObject::connect(d->io, &QIODevice::readyRead, [this] { d->data += d->io->readAll(); });
  // A new capture stream delivers nothing for its first moments: recording starts once it does,
  // so that silence is never mistaken for a quiet program.
  QElapsedTimer t;
  t.start();
  while (d->io && d->data.isEmpty() && t.elapsed() < 4000) {
    QTest::qWait(10);
    d->data += d->io->readAll();
  }
  d->data.clear();
}

AudioCapture::~AudioCapture() {
  if (d->source) d->source->stop();
  delete d;
}

QByteArray AudioCapture::recordFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QTest::qWait(5);
    if (d->io) d->data += d->io->readAll();
  }
  return d->data;
}

int AudioCapture::peak(const QByteArray& pcm16) {
  const auto* s = reinterpret_cast<const int16_t*>(pcm16.constData());
  int p = 0;
  for (qsizetype i = 0; i < pcm16.size() / 2; ++i) p = std::max(p, std::abs(int(s[i])));
  return p;
}

double AudioCapture::firstSoundMs(const QByteArray& pcm16, int threshold, int rate) {
  const auto* s = reinterpret_cast<const int16_t*>(pcm16.constData());
  for (qsizetype i = 0; i < pcm16.size() / 2; ++i)
    if (std::abs(int(s[i])) > threshold) return 1000.0 * double(i) / rate;
  return -1;
}
