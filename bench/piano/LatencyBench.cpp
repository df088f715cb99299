// Key-to-sound latency of the built-in synthesizer: from the note-on call to the note's first
// audio read back from the test environment's capture source. The yardstick goes the same way:
// FluidSynth's own command-line synthesizer on the same server, told the note on its input.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "piano/LinuxMidiSystem.h"
#include "piano/MidiOut.h"
#include "piano/PianoSettings.h"
#include "piano/SynthEngine.h"
#include "platform/ProgramFolder.h"
#include "platform/PushAudioOutput.h"
#include "FirstSound.h"
#include "SoundCapture.h"

using namespace tavimo::piano;
using namespace tavimo::platform;

namespace {

constexpr int Threshold = 400;
const int ReferenceFrames = std::getenv("REF") ? std::atoi(std::getenv("REF")) : 128;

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

// A click written to the sink through a 64-frame stream the moment it is asked for.
Figures captureDelay(FirstSound& capture, int rounds) {
  PushAudioOutput out;
  AudioFormat f;
  f.setSampleRate(44100);
  f.setChannelCount(2);
  f.setSampleFormat(AudioFormat::Int16);
  int clickFrames = 0;
  QElapsedTimer clock;
  double written = -1;
  out.start(PushAudioOutput::defaultDevice(), f,
            [&](char* data, qint64 maxBytes) {
              auto* s = reinterpret_cast<int16_t*>(data);
              const int frames = int(maxBytes / 4);
              for (int i = 0; i < frames; ++i) {
                const int16_t v = clickFrames > 0 ? ((clickFrames / 20) % 2 ? 12000 : -12000) : 0;
                if (clickFrames > 0) --clickFrames;
                s[2 * i] = s[2 * i + 1] = v;
              }
              if (clickFrames == 0 && written < 0 && frames > 0 && clock.isValid())
                written = clock.nsecsElapsed() / 1e6;
              return qint64(frames) * 4;
            },
            ReferenceFrames * 4, 1);
  std::vector<double> v;
  int missed = 0;
  // Round 0 only wakes the new stream up.
  for (int r = 0; r <= rounds; ++r) {
    capture.waitForQuiet(150, 2000);
    clock.start();
    written = -1;
    clickFrames = 441;
    const double heard = capture.waitForSoundArrival(clock, 1000);
    if (r == 0) continue;
    if (heard < 0) ++missed;
    else v.push_back(heard);
  }
  return summarise(v, missed);
}

// The notes struck, round after round.
int noteOf(int round) { return 60 + round % 12; }

// When the instrument's own attack first passes the threshold, in ms after the note-on, for each
// note of the rounds: rendered offline, so no audio path is in it. A floor under every figure.
std::vector<double> onsets(const std::string& soundFont, int program, int rounds) {
  std::vector<double> v;
  for (int r = 0; r < rounds; ++r) {
    SynthEngine e;
    if (!e.load(soundFont)) return {};
    e.send(0xC0u | uint32_t(program) << 8);
    std::vector<int16_t> pcm(2 * 4096);
    e.render(pcm.data(), 256);
    e.send(0x90u | uint32_t(noteOf(r)) << 8 | 127u << 16);
    e.render(pcm.data(), 4096);
    const auto first =
        std::find_if(pcm.begin(), pcm.end(), [](int16_t x) { return std::abs(x) > Threshold; });
    if (first != pcm.end())
      v.push_back(double((first - pcm.begin()) / 2) * 1000.0 / SynthEngine::SampleRate);
  }
  return v;
}

// What the server holds of a program's stream and the sink's part, as the server tells it, in ms
// (-1 when it has none); asking starts a process, so once a block.
double serverQueueMs(const QString& program) {
  QProcess p;
  p.start("pactl", {"list", "sink-inputs"});
  if (!p.waitForFinished(3000)) return -1;
  for (const QString& input : QString::fromUtf8(p.readAllStandardOutput()).split("Sink Input #")) {
    if (!input.contains(QString("application.name = \"%1\"").arg(program))) continue;
    double us = 0;
    for (const QString& line : input.split('\n')) {
      const QString t = line.trimmed();
      if (t.startsWith("Buffer Latency:") || t.startsWith("Sink Latency:"))
        us += t.section(' ', 2, 2).toDouble();
    }
    return us / 1000.0;
  }
  return -1;
}

// One synthesizer under test, open for a block of rounds.
class Session {
 public:
  virtual ~Session() = default;
  virtual void strike(int note, bool on) = 0;
  virtual int dropouts() { return -1; }  // so far, or -1 when it cannot tell
  virtual int bufferFrames() { return 0; }
  // Sound the server holds ahead of what is heard, in ms, as it told after the block's settling
  // (-1 when it cannot tell).
  virtual double aheadMs() { return -1; }
  // Looks at what it has settled to, once a block after it has played a while.
  virtual void settled() {}
};

// Ours, as the piano opens it, with the buffer the settings give (or frames).
class Ours : public Session {
 public:
  Ours(const std::string& soundFont, int frames, int program)
      : system_(options(soundFont, frames)), midi_(system_, [](const MidiFailure& f) {
          std::fprintf(stderr, "MIDI error: %s\n", f.text.c_str());
        }) {
    midi_.OpenDevice(0);
    midi_.ProgramChange(0, 0, int16_t(program));
  }
  ~Ours() override { midi_.CloseDevice(); }
  void strike(int note, bool on) override {
    if (on) midi_.NoteOn(0, int16_t(note), 127);
    else midi_.NoteOff(0, int16_t(note));
  }
  int dropouts() override { return output() ? output()->underruns() : -1; }
  int bufferFrames() override { return output() ? output()->bufferBytes() / 4 : 0; }
  double aheadMs() override { return ahead_; }
  void settled() override { ahead_ = serverQueueMs(QCoreApplication::applicationName()); }

 private:
  static BuiltInSynth::Options options(const std::string& soundFont, int frames) {
    BuiltInSynth::Options o;
    o.soundFont = soundFont;
    // A buffer given here stays as it is: what it does without growing.
    if (frames > 0) o.bufferFrames = o.maxBufferFrames = frames;
    return o;
  }
  PushAudioOutput* output() { return system_.synth().output(); }
  LinuxMidiSystem system_;
  MidiOut midi_;
  double ahead_ = -1;
};

// FluidSynth's command-line synthesizer as it starts by default (on this server it asks for a
// 64-frame buffer), with our gain, told the notes on its standard input.
class Cli : public Session {
 public:
  Cli(const std::string& soundFont, int program) {
    cli_.setProcessChannelMode(QProcess::MergedChannels);
    cli_.start("fluidsynth", {"-a", "pulseaudio", "-r", "44100", "-g", "0.5",
                              QString::fromStdString(soundFont)});
    if (!cli_.waitForStarted(5000)) return;
    say(QString("prog 0 %1").arg(program));
    QElapsedTimer wait;
    wait.start();
    QByteArray said;
    while (wait.elapsed() < 3000 && !said.contains("prog")) {
      cli_.waitForReadyRead(20);
      said += cli_.readAll();
    }
  }
  ~Cli() override {
    say("quit");
    if (!cli_.waitForFinished(3000)) cli_.kill();
  }
  void strike(int note, bool on) override {
    say(on ? QString("noteon 0 %1 127").arg(note) : QString("noteoff 0 %1").arg(note));
  }
  double aheadMs() override { return ahead_; }
  void settled() override { ahead_ = serverQueueMs("FluidSynth"); }

 private:
  void say(const QString& line) {
    cli_.write((line + "\n").toUtf8());
    cli_.waitForBytesWritten(1000);
  }
  QProcess cli_;
  double ahead_ = -1;
};

// Gaps heard in a held organ note (all contestants alike, by the same ear): a run of near
// silence inside the tone is a stretch the server had nothing of the synthesizer to play.
struct Gaps {
  int heard = 0;
  int counted = 0;  // the contestant's own count over the same time (-1: it cannot tell)
  double seconds = 0;
};

struct Contestant {
  Contestant(std::string n, std::function<std::unique_ptr<Session>(int program)> o)
      : name(std::move(n)), open(std::move(o)) {}
  std::string name;
  std::function<std::unique_ptr<Session>(int program)> open;
  std::vector<double> heard;
  std::vector<double> ahead;  // queued at the server, once a block
  int missed = 0;
  int dropouts = 0;      // in the measured rounds
  int bufferFrames = 0;  // at the end of the last block
  std::vector<int> buffers;  // at the end of each block
  Gaps gaps;
};

// Runs events for ms milliseconds.
void settle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(5);
  }
}

double strikeOnce(Session& s, FirstSound& capture, int note, double* ahead = nullptr) {
  QElapsedTimer clock;
  capture.waitForQuiet(150, 4000);
  if (ahead) *ahead = s.aheadMs();
  clock.start();
  s.strike(note, true);
  const double heard = capture.waitForSoundArrival(clock, 1000);
  s.strike(note, false);
  return heard;
}

// The contestants take turns in blocks of rounds, each alone on the server while it plays (the
// yardstick's constant dropouts would disturb the others), so a busy spell of the machine falls
// on all of them alike. Each block opens its synthesizer afresh and lets it play for settleMs
// first, so a buffer that grows on a busy machine is measured as it settled.
void interleaved(std::vector<Contestant>& all, int program, FirstSound& capture, int blocks,
                 int roundsPerBlock, int settleMs) {
  for (Contestant& c : all) c = Contestant(c.name, c.open);
  for (int b = 0; b < blocks; ++b)
    for (size_t i = 0; i < all.size(); ++i) {
      Contestant& c = all[(i + size_t(b)) % all.size()];
      std::unique_ptr<Session> s = c.open(program);
      settle(settleMs);
      strikeOnce(*s, capture, 60);  // wakes the stream up
      s->settled();
      const int before = s->dropouts();
      for (int r = 0; r < roundsPerBlock; ++r) {
        double ahead = -1;
        const double heard = strikeOnce(*s, capture, noteOf(b * roundsPerBlock + r), &ahead);
        if (ahead >= 0) c.ahead.push_back(ahead);
        if (heard < 0) ++c.missed;
        else c.heard.push_back(heard);
      }
      c.dropouts = before < 0 ? -1 : c.dropouts + s->dropouts() - before;
      c.bufferFrames = s->bufferFrames();
      c.buffers.push_back(c.bufferFrames);
    }
}

constexpr int OrganProgram = 19, HeldNote = 72;

void listenForGaps(Session& s, int ms, Gaps& g) {
  SoundCapture ear(1024);
  if (!ear.ok()) return;
  s.strike(HeldNote, true);
  settle(300);  // past the attack
  ear.takeAll();
  const int before = s.dropouts();
  QElapsedTimer t;
  t.start();
  int quietRun = 0;
  while (t.elapsed() < ms) {
    settle(20);
    const QByteArray pcm = ear.takeAll();
    const auto* x = reinterpret_cast<const int16_t*>(pcm.constData());
    for (qsizetype i = 0; i < pcm.size() / 2; ++i) {
      // A tone this loud passes near zero for a sample at a time; 16 samples (0.36 ms) are less
      // than the shortest gap the server leaves (a block of its sink, at least 0.5 ms).
      if (std::abs(int(x[i])) <= 4) ++quietRun;
      else {
        if (quietRun >= 16) ++g.heard;
        quietRun = 0;
      }
    }
  }
  g.counted = before < 0 || g.counted < 0 ? -1 : g.counted + s.dropouts() - before;
  g.seconds += t.elapsed() / 1000.0;
  s.strike(HeldNote, false);
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double p90(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * 9 / 10)];
}

std::string buffers(const std::vector<int>& frames) {
  std::string s;
  for (int f : frames) s += (s.empty() ? "" : "/") + std::to_string(f);
  return s;
}

// The goal is met when the median is within the goal's share of the yardstick's grand piano and
// the sound did not drop out while it was measured.
const char* verdict(double ratio, double goalRatio, int dropouts) {
  const bool quick = ratio > 0 && ratio <= goalRatio;
  if (dropouts < 0) return quick ? "quick enough (dropouts unknown)" : "too slow (dropouts unknown)";
  if (quick) return dropouts == 0 ? "MET" : "quick enough, but drops out";
  return dropouts == 0 ? "too slow" : "too slow, and drops out";
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (!std::getenv("TAVIMO_TEST_AUDIO")) {
    std::printf("   skipped: run inside scripts/with-test-env (needs the null sink and its capture)\n");
    return 0;
  }
  FirstSound capture(Threshold);
  if (!capture.ok()) {
    std::printf("   skipped: the capture source cannot be opened\n");
    return 0;
  }
  const int rounds = 20, blocks = 4, settleMs = 2000;
  const ProgramFolder folder(ProgramFolder::executableFolder());
  const std::string soundFont = soundFontPath(folder);
  std::printf("   (%d rounds each, in %d blocks taking turns; sound = a sample above %d read back\n"
              "    from the capture source and timed as it arrived, a path included alike in every\n"
              "    figure; each block measured after %.0f s of playing; dropouts counted in the\n"
              "    measured rounds; buffer at the end of each block)\n",
              rounds, blocks, Threshold, settleMs / 1000.0);
  std::vector<Contestant> all;
  all.emplace_back("ours (grows when it drops out)", [&](int program) -> std::unique_ptr<Session> {
    return std::make_unique<Ours>(soundFont, 0, program);
  });
  // The base buffer held, and any extra arguments: fixed synthesizer buffers (frames), no growth.
  std::vector<int> fixedFrames{BuiltInSynth::Options{}.bufferFrames};
  for (int i = 1; i < argc; ++i) fixedFrames.push_back(std::atoi(argv[i]));
  for (const int frames : fixedFrames)
    all.emplace_back("ours, " + std::to_string(frames) + "-frame buffer held",
                     [&soundFont, frames](int program) -> std::unique_ptr<Session> {
                       return std::make_unique<Ours>(soundFont, frames, program);
                     });
  const bool haveCli = !QStandardPaths::findExecutable("fluidsynth").isEmpty();
  if (haveCli)
    all.emplace_back("yardstick: fluidsynth command line",
                     [&](int program) -> std::unique_ptr<Session> {
                       return std::make_unique<Cli>(soundFont, program);
                     });
  else std::printf("   yardstick skipped: fluidsynth (the command-line synthesizer) is not installed\n");

  // Both instruments are held to the yardstick's grand piano, as the goals are.
  struct Instrument {
    const char* name;
    int program;
    double goalMs;
  };
  // A sound server just started has its null sink running about two seconds ahead: a stream
  // opened then is not played until it catches up, and runs dry all at once. Whoever came first
  // would pay for it.
  settle(2500);
  const Figures path = captureDelay(capture, rounds);
  std::printf("   capture path: a click written straight to the sink through a %d-frame stream:"
              " median %.1f ms, 90%% %.1f ms, missed %d (in every figure below)\n",
              ReferenceFrames, path.median, path.p90, path.missed);
  double yardstickPiano = -1;
  for (const Instrument& in : {Instrument{"grand piano", 0, 4.0}, Instrument{"glockenspiel", 9, 6.0}}) {
    interleaved(all, in.program, capture, blocks, rounds / blocks, settleMs);
    if (haveCli && in.program == 0) yardstickPiano = median(all.back().heard);
    const double goalRatio = in.goalMs / 6.0;  // the yardstick took 6 ms on the grand piano
    std::printf("   key to sound, %s (program %d): goal <= %.0f ms glitch-free, i.e. <= %.2f x the"
                " yardstick's grand piano (%.1f ms in this run)\n",
                in.name, in.program, in.goalMs, goalRatio, yardstickPiano);
    std::printf("     %-36s %8s %8s %7s  %-30s %8s %-22s %s\n", "", "median", "90%", "ratio",
                "goal", "dropouts", "buffer, frames", "queued at the server");
    for (size_t i = 0; i < all.size(); ++i) {
      const Contestant& c = all[i];
      const bool yardstick = haveCli && i + 1 == all.size();
      const double m = median(c.heard), ratio = yardstickPiano > 0 ? m / yardstickPiano : 0.0;
      char dropouts[16] = "-";
      if (c.dropouts >= 0) std::snprintf(dropouts, sizeof dropouts, "%d", c.dropouts);
      std::printf("     %-36s %5.1f ms %5.1f ms %5.2f x  %-30s %8s %-22s %.1f ms%s\n",
                  c.name.c_str(), m, p90(c.heard), ratio,
                  yardstick ? "(the yardstick)" : verdict(ratio, goalRatio, c.dropouts),
                  yardstick ? "heard below" : dropouts,
                  yardstick ? "(its default)" : buffers(c.buffers).c_str(), median(c.ahead),
                  c.missed ? (", missed " + std::to_string(c.missed)).c_str() : "");
    }
    const std::vector<double> attack = onsets(soundFont, in.program, rounds);
    std::printf("     the instrument's own attack to the threshold: median %.1f ms, 90%% %.1f ms (the"
                " same notes rendered offline);\n     with the capture path a floor of %.1f ms (the goal: %.0f ms) ="
                " %.2f x under every contestant, whatever its buffer\n",
                median(attack), p90(attack), median(attack) + path.median, in.goalMs,
                yardstickPiano > 0 ? (median(attack) + path.median) / yardstickPiano : 0.0);
  }
  // Dropouts heard, the yardstick's too: each contestant holds an organ note after playing a while.
  for (Contestant& c : all) c.gaps = Gaps{};
  for (int b = 0; b < 2; ++b)
    for (size_t i = 0; i < all.size(); ++i) {
      Contestant& c = all[(i + size_t(b)) % all.size()];
      std::unique_ptr<Session> s = c.open(OrganProgram);
      settle(settleMs);
      listenForGaps(*s, 4000, c.gaps);
    }
  std::printf("   dropouts heard: gaps in a held organ note (program %d), after %.0f s of playing each"
              " time, by the same ear:\n", OrganProgram, settleMs / 1000.0);
  for (const Contestant& c : all) {
    char own[64] = "";
    if (c.gaps.counted >= 0) std::snprintf(own, sizeof own, " (its own count: %d)", c.gaps.counted);
    std::printf("     %-36s %5d gaps in %.0f s = %.1f a second%s; goal: none\n", c.name.c_str(),
                c.gaps.heard, c.gaps.seconds, c.gaps.seconds > 0 ? c.gaps.heard / c.gaps.seconds : 0.0,
                own);
  }
  return 0;
}
