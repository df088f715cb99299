// The sound server is gone for five seconds while the effects, the piano and the voice keep
// asking for sound; once it is back, each of the three is heard again.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "AudioCapture.h"
#include "PrivateSoundServer.h"
#include "piano/BuiltInSynth.h"
#include "piano/PianoSettings.h"
#include "platform/AudioSoundPlayer.h"
#include "platform/ProgramFolder.h"
#include "platform/PushAudioOutput.h"
#include "speech/engine/EspeakVoice.h"
#include "speech/engine/SpeechVoice.h"

using namespace tavimo::piano;
using namespace tavimo::platform;
using namespace tavimo::speech;

namespace {

constexpr int Loud = 1500;

// What the private server's null sink plays, read as it comes.
class Recorder {
 public:
  explicit Recorder(const QString& socket) {
    parec_.start("parec", {"--server=unix:" + socket, "--device=ci_null.monitor",
                           "--latency-msec=10", "--format=s16le", "--rate=44100", "--channels=1"});
  }
  ~Recorder() {
    parec_.terminate();
    parec_.waitForFinished(5000);
  }
  bool delivers() {
    for (int waited = 0; parec_.bytesAvailable() == 0 && waited < 8000; waited += 50)
      QTest::qWait(50);
    return parec_.bytesAvailable() > 0;
  }
  int peakOver(int ms) {
    QTest::qWait(ms);
    return AudioCapture::peak(parec_.readAll());
  }
  // Waits until a fifth of a second passes quietly, so what follows is the next sound's.
  void quiet() {
    for (int i = 0; i < 40 && peakOver(200) >= Loud / 2; ++i) {
    }
  }

 private:
  QProcess parec_;
};

struct Output {
  const char* name;
  std::function<void()> ask;
};

TEST(EveryOutputServerRestart, EffectsPianoAndVoiceAreHeardAgain) {
  if (QStandardPaths::findExecutable("pulseaudio").isEmpty() ||
      QStandardPaths::findExecutable("parec").isEmpty())
    GTEST_SKIP() << "needs pulseaudio and parec";
  QTemporaryDir folder;
  PrivateSoundServer server(folder.path());
  ASSERT_TRUE(server.start());
  qputenv("PULSE_SERVER", ("unix:" + server.socket()).toUtf8());

  AudioSoundPlayer effects;
  BuiltInSynth piano({soundFontPath(ProgramFolder(TAVIMO_BIN_DIR))});
  ASSERT_EQ(piano.open(PushAudioOutput::defaultDevice()), midierr::NoError);
  EspeakVoice voice{QString()};
  int note = 60;
  const Output outputs[] = {
      {"effects", [&] { effects.beep(); }},
      {"piano",
       [&] {
         piano.send(0x80u | uint32_t(note) << 8);
         note = note == 60 ? 64 : 60;
         piano.send(0x90u | uint32_t(note) << 8 | 127u << 16);
       }},
      {"voice", [&] { voice.speak("Hello.", SpeakFlag::Async | SpeakFlag::PurgeBeforeSpeak); }},
  };
  for (const Output& o : outputs) o.ask();
  QTest::qWait(300);

  server.stop();
  for (int i = 0; i < 20; ++i) {
    for (const Output& o : outputs) o.ask();
    QTest::qWait(250);
  }
  ASSERT_TRUE(server.start());
  Recorder recorder(server.socket());
  ASSERT_TRUE(recorder.delivers()) << "the recorder delivers nothing";

  piano.send(0xB0u | 123u << 8);  // all notes off, so each sound below is the one asked for
  for (const Output& o : outputs) {
    SCOPED_TRACE(o.name);
    recorder.quiet();
    int peak = 0;
    for (int i = 0; i < 10 && peak < Loud; ++i) {
      o.ask();
      peak = recorder.peakOver(400);
    }
    EXPECT_GE(peak, Loud);
    piano.send(0xB0u | 123u << 8);
  }
}

}  // namespace
