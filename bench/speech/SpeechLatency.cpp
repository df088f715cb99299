// The trainer's voice against its goals: from a speak request to the first sound read back
// from the test environment's capture source, beside the capture path's own delay and a warm
// espeak-ng command reading its standard input, measured the same way; the first samples handed
// to the sink; and the lag between the sink playing an event's sample and the event's release.
// Needs the audio test environment (run inside scripts/with-test-env).
#include <QAudioSource>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "platform/PushAudioOutput.h"
#include "speech/engine/EspeakVoice.h"

using namespace tavimo::platform;
using namespace tavimo::speech;

namespace {

constexpr int Threshold = 300;
constexpr int Rounds = 15;
// Starts with a loud vowel, so the first sound is the first syllable.
const QString Phrase = QStringLiteral("Ah, hello little friend.");

void waitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Reads the capture source in small pieces and tells when sound first arrives.
class Capture {
 public:
  Capture() {
    QAudioFormat f;
    f.setSampleRate(44100);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Int16);
    QAudioDevice device = QMediaDevices::defaultAudioInput();
    for (const QAudioDevice& in : QMediaDevices::audioInputs())
      if (in.id() == "ci_capture") device = in;
    source_ = std::make_unique<QAudioSource>(device, f);
    source_->setBufferSize(256);
    io_ = source_->start();
  }
  bool ok() const { return io_ != nullptr; }
  // Runs events until a read holds a sample above the threshold; its clock time in ms, or -1.
  double waitForSound(const QElapsedTimer& clock, int timeoutMs) {
    const qint64 end = clock.elapsed() + timeoutMs;
    while (clock.elapsed() < end) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      const QByteArray pcm = io_->readAll();
      const auto* s = reinterpret_cast<const int16_t*>(pcm.constData());
      for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        if (std::abs(int(s[i])) > Threshold) return clock.nsecsElapsed() / 1e6;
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
      const QByteArray pcm = io_->readAll();
      const auto* s = reinterpret_cast<const int16_t*>(pcm.constData());
      for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        if (std::abs(int(s[i])) > Threshold / 4) quiet.restart();
      QThread::usleep(500);
    }
  }

 private:
  std::unique_ptr<QAudioSource> source_;
  QIODevice* io_ = nullptr;
};

struct Figures {
  double median = -1, p90 = -1;
  int missed = 0;
};

Figures summarise(std::vector<double> v, int missed) {
  Figures f;
  f.missed = missed;
  if (v.empty()) return f;
  std::sort(v.begin(), v.end());
  f.median = v[v.size() / 2];
  f.p90 = v[std::min(v.size() - 1, v.size() * 9 / 10)];
  return f;
}

// Trigger to first sound, over rounds; round 0 only wakes everything up.
Figures triggerToSound(Capture& capture, const std::function<void()>& trigger, const std::function<void()>& quiet) {
  std::vector<double> v;
  int missed = 0;
  QElapsedTimer clock;
  for (int r = 0; r <= Rounds; ++r) {
    capture.waitForQuiet(200, 5000);
    clock.start();
    trigger();
    const double heard = capture.waitForSound(clock, 1000);
    quiet();
    if (r == 0) continue;
    if (heard < 0) ++missed;
    else v.push_back(heard);
  }
  return summarise(v, missed);
}

// A click written into a running 128-frame stream the moment it is asked for.
Figures captureDelay(Capture& capture) {
  PushAudioOutput out;
  AudioFormat f;
  f.setSampleRate(44100);
  f.setChannelCount(2);
  f.setSampleFormat(AudioFormat::Int16);
  int clickFrames = 0;
  out.start(PushAudioOutput::defaultDevice(), f,
            [&](char* data, qint64 maxBytes) {
              auto* s = reinterpret_cast<int16_t*>(data);
              const int frames = int(maxBytes / 4);
              for (int i = 0; i < frames; ++i) {
                const int16_t v = clickFrames > 0 ? ((clickFrames / 20) % 2 ? 12000 : -12000) : 0;
                if (clickFrames > 0) --clickFrames;
                s[2 * i] = s[2 * i + 1] = v;
              }
              return qint64(frames) * 4;
            },
            128 * 4, 1);
  return triggerToSound(capture, [&] { clickFrames = 441; }, [] {});
}

void printFigures(const char* what, const Figures& f, const char* goal) {
  std::printf("   %-50s median %6.2f ms  90%% %6.2f ms  missed %d   %s\n", what, f.median, f.p90, f.missed, goal);
}

void printMean(const char* what, const std::vector<double>& v, double goalMean, double goalMax) {
  if (v.empty()) {
    std::printf("   %-50s no samples\n", what);
    return;
  }
  const double mean = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
  const double max = *std::max_element(v.begin(), v.end());
  std::printf("   %-50s mean %6.2f ms  max %6.2f ms  (n=%zu)   goal: mean < %.0f ms, max < %.0f ms  %s\n", what,
              mean, max, v.size(), goalMean, goalMax, mean < goalMean && max < goalMax ? "ok" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (!std::getenv("TAVIMO_TEST_AUDIO")) {
    std::printf("   skipped: run inside scripts/with-test-env (needs the null sink and its capture)\n");
    return 0;
  }
  Capture capture;
  if (!capture.ok()) {
    std::printf("   skipped: the capture source cannot be opened\n");
    return 0;
  }
  std::printf("   (%d rounds each; sound = a sample above %d read back from the capture source; \"%s\")\n",
              Rounds, Threshold, Phrase.toUtf8().constData());

  const Figures path = captureDelay(capture);

  // The yardstick: espeak-ng reading its standard input, which speaks each line as it comes.
  Figures yardstick;
  const QString command = QStandardPaths::findExecutable("espeak-ng");
  if (!command.isEmpty()) {
    QProcess espeak;
    espeak.start(command, {"-v", "en-us"});
    if (espeak.waitForStarted()) {
      yardstick = triggerToSound(capture, [&] { espeak.write((Phrase + '\n').toUtf8()); }, [] {});
      espeak.closeWriteChannel();
      if (!espeak.waitForFinished(5000)) espeak.kill();
      espeak.waitForFinished(1000);
    }
  }

  EspeakVoice voice{QString()};
  voice.setVoice(0);  // English (America), as the yardstick
  std::vector<double> handed;
  QElapsedTimer handClock;
  bool wasHanded = true;
  QObject::connect(&voice, &EspeakVoice::streamAudioHanded, [&] {
    if (!wasHanded) handed.push_back(handClock.nsecsElapsed() / 1e6);
    wasHanded = true;
  });
  const Figures ours = triggerToSound(
      capture,
      [&] {
        handClock.start();
        wasHanded = false;
        voice.speak(Phrase, SpeakFlag::Async | SpeakFlag::PurgeBeforeSpeak);
      },
      [&] { waitUntil([&] { return false; }, 50); });
  voice.speak(QString(), SpeakFlag::PurgeBeforeSpeak);
  waitUntil([] { return false; }, 100);  // the purged stream's end arrives

  printFigures("capture path: a click written straight to the sink", path, "(the measuring path itself)");
  if (command.isEmpty())
    std::printf("   %-50s not installed (apt install espeak-ng)\n", "yardstick: warm espeak-ng reading stdin");
  else
    printFigures("yardstick: warm espeak-ng reading stdin", yardstick, "");
  printFigures("speak -> first sound (the trainer's voice)", ours,
               ours.median >= 0 && (yardstick.median < 0 || ours.median <= yardstick.median)
                   ? "goal <= the yardstick  ok"
                   : "goal <= the yardstick  MISSED");
  if (yardstick.median > 0) std::printf("   %-50s %.2f\n", "  ratio to the yardstick", ours.median / yardstick.median);
  const double beyond = ours.median - path.median;
  std::printf("   %-50s median %6.2f ms                               goal <= 3 ms  %s\n",
              "  speak -> first sound less the capture path", beyond, beyond <= 3 ? "ok" : "MISSED");
  const Figures hand = summarise(handed, 0);
  printFigures("speak -> first audio handed to the sink", hand, hand.median <= 3 ? "goal <= 3 ms  ok" : "goal <= 3 ms  MISSED");

  // Event release lag over whole texts, English and Chinese.
  std::vector<double> lags;
  QObject::connect(&voice, &EspeakVoice::releasedLate, [&](double ms) { lags.push_back(ms); });
  int ends = 0;
  QObject::connect(&voice, &SpeechVoice::EndStream, [&] { ++ends; });
  voice.setVoice(3);
  voice.speak(QStringLiteral("Twinkle, twinkle, little star. How I wonder what you are. "
                             "小星星, 亮晶晶, 满天都是小星星."),
              SpeakFlag::Async);
  waitUntil([&] { return ends > 0; }, 30000);
  printMean("event played -> event released", lags, 10, 30);
  return 0;
}
