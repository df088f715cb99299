#pragma once
// The latency benches' ear: reads the capture source in small pieces and tells when sound first
// arrives, or when it has gone quiet.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdint>
#include <cstdlib>

#include "SoundCapture.h"

class FirstSound {
 public:
  explicit FirstSound(int threshold) : threshold_(threshold) {}
  bool ok() const { return source_.ok(); }
  int threshold() const { return threshold_; }

  // Runs events until a read holds a sample above the threshold; its clock time in ms, or -1.
  double waitForSound(const QElapsedTimer& clock, int timeoutMs) {
    const qint64 end = clock.elapsed() + timeoutMs;
    while (clock.elapsed() < end) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      if (loudest(source_.takeAll()) > threshold_) return clock.nsecsElapsed() / 1e6;
      QThread::usleep(200);
    }
    return -1;
  }

  // Runs events until the capture has been quiet for quietMs.
  void waitForQuiet(int quietMs, int timeoutMs) {
    QElapsedTimer t, quiet;
    t.start();
    quiet.start();
    while (t.elapsed() < timeoutMs && quiet.elapsed() < quietMs) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      if (loudest(source_.takeAll()) > threshold_ / 4) quiet.restart();
      QThread::usleep(500);
    }
  }

 private:
  static int loudest(const QByteArray& pcm) {
    const auto* s = reinterpret_cast<const int16_t*>(pcm.constData());
    int peak = 0;
    for (qsizetype i = 0; i < pcm.size() / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
  }

  SoundCapture source_{256};
  int threshold_;
};
