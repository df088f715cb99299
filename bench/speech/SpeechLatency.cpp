// The trainer's voice against its two goals: from a speak request to the first audio samples
// handed to the sink, and the lag between the sink playing an event's sample and the event's
// release. Needs an audio output (run inside scripts/with-test-env).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "speech/engine/EspeakVoice.h"

namespace {

void waitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void print(const char* what, const std::vector<double>& v, double goalMean, double goalMax) {
  if (v.empty()) {
    std::printf("%-42s no samples\n", what);
    return;
  }
  const double mean = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
  const double max = *std::max_element(v.begin(), v.end());
  std::printf("%-42s mean %6.2f ms  max %6.2f ms  (n=%zu)   goal: mean < %.0f ms, max < %.0f ms  %s\n", what,
              mean, max, v.size(), goalMean, goalMax, mean < goalMean && max < goalMax ? "ok" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (QMediaDevices::audioOutputs().isEmpty()) {
    std::printf("no audio output: run inside scripts/with-test-env\n");
    return 0;
  }
  EspeakVoice voice{QString()};
  voice.setVoice(3);

  // Speak to the first samples in the sink; the sink is opened by the first request.
  std::vector<double> toAudio;
  QElapsedTimer clock;
  bool handed = false;
  QObject::connect(&voice, &EspeakVoice::streamAudioHanded, [&] {
    if (!handed) toAudio.push_back(clock.nsecsElapsed() / 1e6);
    handed = true;
  });
  const QString phrases[] = {QStringLiteral("Hello, little friend."), QStringLiteral("小猫咪, where are you?"),
                             QStringLiteral("One two three four five.")};
  for (int i = 0; i < 30; ++i) {
    handed = false;
    clock.start();
    voice.speak(phrases[i % 3], SpeakFlag::Async | SpeakFlag::PurgeBeforeSpeak);
    waitUntil([&] { return handed; }, 2000);
    waitUntil([] { return false; }, 60);
  }
  voice.speak(QString(), SpeakFlag::PurgeBeforeSpeak);
  waitUntil([] { return false; }, 100);  // the purged stream's end arrives
  print("speak -> first audio handed to the sink", toAudio, 30, 30);

  // Event release lag over whole texts, English and Chinese.
  std::vector<double> lags;
  QObject::connect(&voice, &EspeakVoice::releasedLate, [&](double ms) { lags.push_back(ms); });
  int ends = 0;
  QObject::connect(&voice, &SpeechVoice::EndStream, [&] { ++ends; });
  voice.speak(QStringLiteral("Twinkle, twinkle, little star. How I wonder what you are. "
                             "小星星, 亮晶晶, 满天都是小星星."),
              SpeakFlag::Async);
  waitUntil([&] { return ends > 0; }, 30000);
  print("event played -> event released", lags, 10, 30);
  return 0;
}
