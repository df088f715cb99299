// The trainer's voice against its goals: from a speak request to the first sound read back
// from the test environment's capture source, beside the capture path's own delay and two warm
// espeak-ng yardsticks reading their standard input, measured the same way and in turn; the
// first samples handed to the sink; and the lag between the sink playing an event's sample and
// the event's release. The first sound is timed when its piece of the capture arrived, not when
// this thread (which also runs the trainer's voice) looked.
// Needs the audio test environment (run inside scripts/with-test-env).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <numeric>
#include <vector>

#include "platform/PushAudioOutput.h"
#include "FirstSound.h"
#include "speech/engine/EspeakVoice.h"

using namespace tavimo::platform;
using namespace tavimo::speech;

namespace {

constexpr int Threshold = 300;
constexpr int Rounds = 25;
// Starts with a loud vowel, so the first sound is the first syllable; short, as the yardsticks
// speak it to the end.
const QString Phrase = QStringLiteral("Ah, hello.");

void waitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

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

// One way of making sound, measured from its trigger to the first sound at the capture source.
struct Contestant {
  Contestant(std::function<void()> t, std::function<void()> a) : trigger(std::move(t)), after(std::move(a)) {}
  std::function<void()> trigger;
  std::function<void()> after;  // until it is quiet and ready for the next round
  std::vector<double> heard;
  int missed = 0;
  Figures figures() const { return summarise(heard, missed); }
};

// The contestants in turn, round after round, so that a change of the machine's load meets all
// of them alike; round 0 only wakes everything up.
void runRounds(FirstSound& capture, const std::vector<Contestant*>& contestants) {
  QElapsedTimer clock;
  for (int r = 0; r <= Rounds; ++r)
    for (Contestant* c : contestants) {
      capture.waitForQuiet(200, 5000);
      clock.start();
      c->trigger();
      const double heard = capture.waitForSoundArrival(clock, 1000);
      c->after();
      if (r == 0) continue;
      if (heard < 0) ++c->missed;
      else c->heard.push_back(heard);
    }
}

// A program that speaks each line of its standard input, started (and warm) before the rounds.
class LineSpeaker {
 public:
  LineSpeaker(const QString& program, const QStringList& args, const QStringList& env, bool saysDone)
      : saysDone_(saysDone) {
    if (program.isEmpty()) return;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString& kv : env) e.insert(kv.section('=', 0, 0), kv.section('=', 1));
    process_.setProcessEnvironment(e);
    process_.start(program, args);
    running_ = process_.waitForStarted();
  }
  ~LineSpeaker() {
    if (!running_) return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(1000);
  }
  bool running() const { return running_ && process_.state() == QProcess::Running; }
  void say(const QString& line) { process_.write((line + '\n').toUtf8()); }
  // Until the line has been played out: as the program tells, or else by ear, long enough for
  // the silence it still writes at a sentence's end and the draining of its stream.
  void waitPlayed(FirstSound& capture) {
    if (!saysDone_) return capture.waitForQuiet(700, 10000);
    waitUntil([&] { return !running() || process_.canReadLine(); }, 10000);
    process_.readLine();
  }

 private:
  QProcess process_;
  bool running_ = false;
  bool saysDone_;
};

// A click written into a running 128-frame stream the moment it is asked for.
struct Click {
  PushAudioOutput out;
  int frames = 0;
  Click() {
    AudioFormat f;
    f.setSampleRate(44100);
    f.setChannelCount(2);
    f.setSampleFormat(AudioFormat::Int16);
    out.start(PushAudioOutput::defaultDevice(), f,
              [this](char* data, qint64 maxBytes) {
                auto* s = reinterpret_cast<int16_t*>(data);
                const int n = int(maxBytes / 4);
                for (int i = 0; i < n; ++i) {
                  const int16_t v = frames > 0 ? ((frames / 20) % 2 ? 12000 : -12000) : 0;
                  if (frames > 0) --frames;
                  s[2 * i] = s[2 * i + 1] = v;
                }
                return qint64(n) * 4;
              },
              128 * 4, 1);
  }
};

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

void measure() {
  FirstSound capture(Threshold);
  if (!capture.ok()) {
    std::printf("   skipped: the capture source cannot be opened\n");
    return;
  }
  std::printf("   (%d rounds each; sound = a sample above %d read back from the capture source, timed as it "
              "arrived; \"%s\")\n",
              Rounds, Threshold, Phrase.toUtf8().constData());

  Click click;
  Contestant path{[&] { click.frames = 441; }, [] {}};

  // The yardsticks: the espeak-ng command reading its standard input, its stream set to the
  // server latency of ours; and espeak-ng kept warm in a small program that writes its samples
  // straight into a stream opened as ours (bench/speech/WarmEspeak.cpp).
  const QString command = QStandardPaths::findExecutable("espeak-ng");
  LineSpeaker espeak(command, {"-v", "en-us"}, {"PULSE_LATENCY_MSEC=40"}, false);
  Contestant peer{[&] { espeak.say(Phrase); }, [&] { espeak.waitPlayed(capture); }};
  LineSpeaker warm(QStringLiteral(TAVIMO_WARM_ESPEAK), {"en-us"}, {}, true);
  Contestant library{[&] { warm.say(Phrase); }, [&] { warm.waitPlayed(capture); }};

  EspeakVoice voice{QString()};
  voice.setVoice(0);  // English (America), as the yardsticks
  std::vector<double> handed;
  QElapsedTimer handClock;
  std::atomic<bool> wasHanded = true;
  std::mutex handedMutex;
  // Told on the thread that hands the samples over.
  QObject::connect(&voice, &EspeakVoice::streamAudioHanded, &voice, [&] {
    const double ms = handClock.nsecsElapsed() / 1e6;
    if (wasHanded.exchange(true)) return;
    std::lock_guard lock(handedMutex);
    handed.push_back(ms);
  }, Qt::DirectConnection);
  Contestant ours{[&] {
                    handClock.start();
                    wasHanded = false;
                    voice.speak(Phrase, SpeakFlag::Async | SpeakFlag::PurgeBeforeSpeak);
                  },
                  [&] {
                    waitUntil([] { return false; }, 50);
                    voice.speak(QString(), SpeakFlag::PurgeBeforeSpeak);
                  }};

  std::vector<Contestant*> all{&path, &ours};
  if (espeak.running()) all.push_back(&peer);
  if (warm.running()) all.push_back(&library);
  runRounds(capture, all);
  waitUntil([] { return false; }, 100);  // the purged stream's end arrives

  const Figures p = path.figures(), o = ours.figures(), y = peer.figures(), w = library.figures();
  // The click waits behind the 128 frames of silence its stream holds (2.9 ms): the measuring
  // path itself is shorter than this, as the yardsticks show.
  printFigures("capture path: a click into a 128-frame stream", p, "(with the 2.9 ms the stream holds)");
  if (espeak.running())
    printFigures("yardstick: espeak-ng reading stdin, 40 ms stream", y, "");
  else
    std::printf("   %-50s not installed (apt install espeak-ng)\n", "yardstick: espeak-ng reading stdin");
  if (warm.running()) printFigures("yardstick: warm espeak-ng library, stream as ours", w, "");
  else std::printf("   %-50s did not start\n", "yardstick: warm espeak-ng library");
  const auto ratioGoal = [&](const char* what, const Figures& yard) {
    if (yard.median <= 0 || o.median <= 0) return;
    const double ratio = o.median / yard.median;
    std::printf("   %-50s %6.2f                                     goal <= 1  %s\n", what, ratio,
                ratio <= 1 ? "ok" : "MISSED");
  };
  printFigures("speak -> first sound (the trainer's voice)", o,
               o.median >= 0 && o.median <= 3 ? "goal <= 3 ms  ok" : "goal <= 3 ms  MISSED");
  ratioGoal("  ratio to espeak-ng reading stdin", y);
  ratioGoal("  ratio to the warm espeak-ng library", w);
  Figures hand;
  {
    std::lock_guard lock(handedMutex);
    hand = summarise(handed, 0);
  }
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
  measure();
  return 0;
}
