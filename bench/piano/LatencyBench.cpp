// Key-to-sound latency of the built-in synthesizer: from the note-on call to the note's first
// audio read back from the test environment's capture source. The yardstick goes the same way:
// FluidSynth's own command-line synthesizer on the same server, told the note on its input.
#include <QApplication>
#include <QAudioSource>
#include <QElapsedTimer>
#include <QMediaDevices>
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
#include "platform/ProgramFolder.h"
#include "platform/PushAudioOutput.h"

using namespace tavimo::piano;
using namespace tavimo::platform;

namespace {

constexpr int Threshold = 400;
const int ReferenceFrames = std::getenv("REF") ? std::atoi(std::getenv("REF")) : 128;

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
      QThread::usleep(300);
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

// A click written to the sink through a 64-frame stream the moment it is asked for.
Figures captureDelay(Capture& capture, int rounds) {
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
    const double heard = capture.waitForSound(clock, 1000);
    if (r == 0) continue;
    if (heard < 0) ++missed;
    else v.push_back(heard);
  }
  return summarise(v, missed);
}

using Strike = std::function<void(int note, bool on)>;

Figures keyToSound(const Strike& strike, Capture& capture, int rounds) {
  std::vector<double> v;
  int missed = 0;
  QElapsedTimer clock;
  for (int r = 0; r <= rounds; ++r) {
    capture.waitForQuiet(150, 4000);
    const int note = 60 + r % 12;
    clock.start();
    strike(note, true);
    const double heard = capture.waitForSound(clock, 1000);
    strike(note, false);
    if (r == 0) continue;  // wakes the stream up
    if (heard < 0) ++missed;
    else v.push_back(heard);
  }
  return summarise(v, missed);
}

Figures ours(const std::string& soundFont, int frames, int program, Capture& capture, int rounds) {
  BuiltInSynth::Options options;
  options.soundFont = soundFont;
  if (frames > 0) options.bufferFrames = frames;
  LinuxMidiSystem system(options);
  MidiOut midi(system, [](const MidiFailure& f) {
    std::fprintf(stderr, "MIDI error: %s\n", f.text.c_str());
  });
  midi.OpenDevice(0);
  midi.ProgramChange(0, 0, int16_t(program));
  const Figures f = keyToSound(
      [&midi](int note, bool on) {
        if (on) midi.NoteOn(0, int16_t(note), 127);
        else midi.NoteOff(0, int16_t(note));
      },
      capture, rounds);
  midi.CloseDevice();
  return f;
}

// FluidSynth's command-line synthesizer with its smallest period that plays in real time here.
Figures yardstick(const std::string& soundFont, int program, Capture& capture, int rounds) {
  QProcess cli;
  cli.setProcessChannelMode(QProcess::MergedChannels);
  cli.start("fluidsynth", {"-a", "pulseaudio", "-o", "audio.period-size=64", "-o",
                           "audio.periods=2", "-r", "44100", "-g", "0.5",
                           QString::fromStdString(soundFont)});
  if (!cli.waitForStarted(5000)) return {};
  const auto say = [&cli](const QString& line) {
    cli.write((line + "\n").toUtf8());
    cli.waitForBytesWritten(1000);
  };
  say(QString("prog 0 %1").arg(program));
  QElapsedTimer wait;
  wait.start();
  while (wait.elapsed() < 3000 && !cli.readAll().contains("prog")) QThread::msleep(20);
  const Figures f = keyToSound(
      [&say](int note, bool on) {
        say(on ? QString("noteon 0 %1 127").arg(note) : QString("noteoff 0 %1").arg(note));
      },
      capture, rounds);
  say("quit");
  if (!cli.waitForFinished(3000)) cli.kill();
  return f;
}

void print(const char* what, const Figures& f, const char* goal) {
  std::printf("   %-58s median %6.1f ms  90%% %6.1f ms  missed %d   %s\n", what, f.median, f.p90,
              f.missed, goal);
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
  Capture capture;
  if (!capture.ok()) {
    std::printf("   skipped: the capture source cannot be opened\n");
    return 0;
  }
  const int rounds = 20;
  const ProgramFolder folder(ProgramFolder::executableFolder());
  const std::string soundFont = soundFontPath(folder);
  std::printf("   (%d rounds each; sound = a sample above %d read back from the capture source;\n"
              "    each figure includes that path, the same for ours and for the yardstick)\n",
              rounds, Threshold);
  // Extra arguments: other synthesizer buffers (frames) to try beside the default.
  std::vector<int> buffers = {0};
  for (int i = 1; i < argc; ++i) buffers.push_back(std::atoi(argv[i]));
  const bool haveCli = !QStandardPaths::findExecutable("fluidsynth").isEmpty();
  struct Instrument {
    const char* name;
    int program;
    double goal;
  };
  for (const Instrument& in : {Instrument{"grand piano", 0, 4.0}, Instrument{"glockenspiel", 9, 6.0}}) {
    const Figures cli = haveCli ? yardstick(soundFont, in.program, capture, rounds) : Figures{};
    for (int frames : buffers) {
      const Figures f = ours(soundFont, frames, in.program, capture, rounds);
      char what[96];
      std::snprintf(what, sizeof what, "key to sound, %s (program %d)%s", in.name, in.program,
                    frames ? (", " + std::to_string(frames) + "-frame buffer").c_str() : "");
      char goal[96];
      std::snprintf(goal, sizeof goal, "goal <= %.0f ms; %.2f x yardstick", in.goal,
                    cli.median > 0 ? f.median / cli.median : 0.0);
      print(what, f, goal);
    }
    if (haveCli) print("  yardstick: fluidsynth command line, same instrument", cli, "");
    else std::printf("   yardstick skipped: fluidsynth (the command-line synthesizer) is not installed\n");
  }
  const Figures path = captureDelay(capture, rounds);
  print("capture path: a click written straight to the sink", path, "(the measuring path itself)");
  return 0;
}
