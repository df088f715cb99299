#pragma once
// The latency benches' ear: reads the capture source in small pieces and tells when sound first
// arrives, or when it has gone quiet.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "SoundCapture.h"

class FirstSound {
 public:
  explicit FirstSound(int threshold) : threshold_(threshold) {}
  bool ok() const { return source_.ok(); }
  int threshold() const { return threshold_; }

  // Runs events until a read holds a sample above the threshold; in ms on the clock, the time
  // the piece holding it reached this process (not the time this thread looked, so what else the
  // thread has to do then does not count), or -1.
  double waitForSoundArrival(const QElapsedTimer& clock, int timeoutMs) {
    const qint64 end = clock.elapsed() + timeoutMs;
    std::vector<SoundCapture::Arrival> arrivals;
    while (clock.elapsed() < end) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      const QByteArray pcm = source_.takeAll(&arrivals);
      if (const qsizetype at = firstLoud(pcm); at >= 0) {
        int64_t nanos = arrivals.empty() ? 0 : arrivals.front().nanos;
        for (const SoundCapture::Arrival& a : arrivals)
          if (a.offset <= at) nanos = a.nanos;
        const int64_t now = std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1);
        return (clock.nsecsElapsed() - (now - nanos)) / 1e6;
      }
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
  // The byte offset of the first sample above the threshold, or -1.
  qsizetype firstLoud(const QByteArray& pcm) const {
    const auto* s = reinterpret_cast<const int16_t*>(pcm.constData());
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
      if (std::abs(int(s[i])) > threshold_) return 2 * i;
    return -1;
  }
  static int loudest(const QByteArray& pcm) {
    const auto* s = reinterpret_cast<const int16_t*>(pcm.constData());
    int peak = 0;
    for (qsizetype i = 0; i < pcm.size() / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
  }

  SoundCapture source_{256};
  int threshold_;
};
