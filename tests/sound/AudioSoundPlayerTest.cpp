// The sound-effect player against the real sound server of the test environment: what it plays
// arrives at the null sink's capture source.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "AudioCapture.h"
#include "TempHome.h"
#include "ToneFile.h"
#include "platform/AudioSoundPlayer.h"

using namespace tavimo::platform;

namespace {

constexpr int kRate = 44100;     // of the capture
constexpr int kThreshold = 300;  // of 32767; the null sink is digitally silent otherwise

const qint16* samples(const QByteArray& pcm) { return reinterpret_cast<const qint16*>(pcm.data()); }
qsizetype count(const QByteArray& pcm) { return pcm.size() / 2; }

qsizetype lastLoud(const QByteArray& pcm) {
  for (qsizetype i = count(pcm) - 1; i >= 0; --i)
    if (std::abs(int(samples(pcm)[i])) > kThreshold) return i;
  return -1;
}

// Pitch of a plain tone between two samples, from the median period between its upward zero
// crossings (a dropout on a busy machine then does not count).
double pitchHz(const QByteArray& pcm, qsizetype from, qsizetype to) {
  std::vector<qsizetype> periods;
  qsizetype last = -1;
  for (qsizetype i = std::max<qsizetype>(1, from); i < std::min(to, count(pcm)); ++i)
    if (samples(pcm)[i - 1] < 0 && samples(pcm)[i] >= 0) {
      if (last >= 0) periods.push_back(i - last);
      last = i;
    }
  if (periods.empty()) return 0;
  std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
  return double(kRate) / double(periods[periods.size() / 2]);
}

// The loud part of a recording: its first 100 ms after the onset.
double pitchOfOnset(const QByteArray& pcm) {
  const double onsetMs = AudioCapture::firstSoundMs(pcm, kThreshold);
  if (onsetMs < 0) return 0;
  const auto from = qsizetype(onsetMs * kRate / 1000) + kRate / 50;
  return pitchHz(pcm, from, from + kRate / 10);
}

// Streams this process holds open on the sound server.
int ourStreams() {
  QProcess p;
  p.start("pactl", {"list", "sink-inputs"});
  p.waitForFinished(5000);
  const QString mine =
      QString("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
  return int(QString::fromUtf8(p.readAllStandardOutput()).count(mine));
}

class AudioSoundPlayerTest : public ::testing::Test {
 protected:
  // One recording for the whole program: the capture source takes a few seconds to deliver
  // its first samples.
  static void SetUpTestSuite() {
    if (!AudioCapture::available()) return;
    capture = new AudioCapture;
    for (int waited = 0; capture->recordFor(50).isEmpty() && waited < 8000; waited += 50) {
    }
  }
  static void TearDownTestSuite() {
    delete capture;
    capture = nullptr;
  }
  void SetUp() override {
    if (!AudioCapture::available()) GTEST_SKIP() << "needs the audio test environment";
    ASSERT_FALSE(capture->recordFor(0).isEmpty()) << "the capture source delivers nothing";
    listen(300);  // whatever an earlier case left playing
  }
  // What the sink plays from now on for ms milliseconds.
  QByteArray listen(int ms) {
    const qsizetype from = capture->recordFor(0).size();
    return capture->recordFor(ms).mid(from);
  }
  std::string tone(const std::string& name, double hz, double seconds,
                   int format = SF_FORMAT_PCM_16, int rate = 22050, int channels = 1) {
    const std::string path = home.path(name);
    EXPECT_TRUE(writeTone(path, SF_FORMAT_WAV | format, rate, channels, hz, seconds));
    return path;
  }
  static inline AudioCapture* capture = nullptr;
  TempHome home;
  AudioSoundPlayer player;
};

TEST_F(AudioSoundPlayerTest, ShippedEffectAndBeepAreHeard) {
  for (const char* effect : {"move.wav", "click.wav"}) {
    player.play(std::string(TAVIMO_BIN_DIR "/sound/") + effect);
    EXPECT_GT(AudioCapture::peak(listen(500)), 2000) << effect;
  }
  player.beep();
  const QByteArray pcm = listen(500);
  EXPECT_GT(AudioCapture::peak(pcm), 2000);
  EXPECT_NEAR(pitchOfOnset(pcm), 880, 60);
}

struct Format {
  const char* name;
  int format, rate, channels;
};

TEST_F(AudioSoundPlayerTest, EveryWaveFormatPlaysAtItsOwnPitch) {
  const Format formats[] = {{"unsigned 8-bit", SF_FORMAT_PCM_U8, 11025, 1},
                            {"16-bit stereo", SF_FORMAT_PCM_16, 44100, 2},
                            {"24-bit", SF_FORMAT_PCM_24, 22050, 1},
                            {"float", SF_FORMAT_FLOAT, 48000, 1},
                            {"16-bit, four channels", SF_FORMAT_PCM_16, 16000, 4}};
  for (const Format& f : formats) {
    SCOPED_TRACE(f.name);
    const std::string file = tone("音调.wav", 440, 0.4, f.format, f.rate, f.channels);
    player.play(file);
    const QByteArray pcm = listen(700);
    EXPECT_GT(AudioCapture::peak(pcm), 5000);
    EXPECT_NEAR(pitchOfOnset(pcm), 440, 30);
  }
}

// Between effects the open stream runs dry; the next one must still be heard from its first
// sample to its last, with nothing before or after it.
TEST_F(AudioSoundPlayerTest, EffectAfterAQuietSpellIsHeardWhole) {
  constexpr double kSeconds = 0.3;
  const std::string file = tone("whole.wav", 440, kSeconds, SF_FORMAT_PCM_16, kRate, 1);
  for (int quietMs : {200, 1000}) {
    SCOPED_TRACE(quietMs);
    player.play(file);
    listen(int(kSeconds * 1000) + quietMs);
    player.play(file);
    const QByteArray pcm = listen(800);
    // The tone's first sample is 0 and its second already above the threshold.
    const qsizetype start =
        qsizetype(std::lround(AudioCapture::firstSoundMs(pcm, kThreshold) * kRate / 1000)) - 1;
    ASSERT_GE(start, 0) << "nothing heard";
    const qsizetype frames = qsizetype(kSeconds * kRate);
    ASSERT_LT(start + frames, count(pcm));
    int worst = 0;
    for (qsizetype i = 0; i < frames; ++i) {
      const double t = double(i) / kRate;
      const int expected = int(std::lround(0.3 * 32767 * std::sin(2 * M_PI * 440 * t)));
      worst = std::max(worst, std::abs(samples(pcm)[start + i] - expected));
    }
    EXPECT_LT(worst, 200) << "the tone is not heard as written";
    EXPECT_LT(AudioCapture::peak(pcm.mid((start + frames) * 2)), kThreshold)
        << "heard after the tone";
  }
}

// An effect played before is not read again, unless its file has changed since; a file that has
// gone is not played from memory either.
TEST_F(AudioSoundPlayerTest, EffectFileChangedOrRemovedIsHeardAsItIsNow) {
  const std::string file = tone("effect.wav", 440, 0.3);
  player.play(file);
  EXPECT_NEAR(pitchOfOnset(listen(600)), 440, 30);
  tone("effect.wav", 1000, 0.3);  // the same size, written anew
  player.play(file);
  EXPECT_NEAR(pitchOfOnset(listen(600)), 1000, 60);
  std::filesystem::remove(file);
  player.play(file);
  EXPECT_LT(AudioCapture::peak(listen(600)), kThreshold);
}

TEST_F(AudioSoundPlayerTest, NewEffectReplacesTheOneStillPlaying) {
  const std::string longTone = tone("long.wav", 440, 4.0);
  const std::string shortTone = tone("short.wav", 1000, 0.2);
  const qsizetype from = capture->recordFor(0).size();
  player.play(longTone);
  capture->recordFor(500);
  player.play(shortTone);
  const QByteArray pcm = capture->recordFor(1800).mid(from);

  // The short tone is the last thing heard, and after it the long one does not come back.
  const qsizetype end = lastLoud(pcm);
  ASSERT_GT(end, 0);
  EXPECT_LT(end, count(pcm) - kRate);
  EXPECT_NEAR(pitchHz(pcm, end - kRate / 10, end - kRate / 50), 1000, 60);
}

TEST_F(AudioSoundPlayerTest, BeepReplacesAnEffectToo) {
  const std::string longTone = tone("long.wav", 440, 4.0);
  const qsizetype from = capture->recordFor(0).size();
  player.play(longTone);
  capture->recordFor(400);
  player.beep();
  const QByteArray pcm = capture->recordFor(1500).mid(from);
  const qsizetype end = lastLoud(pcm);
  ASSERT_GT(end, 0);
  EXPECT_LT(end, count(pcm) - kRate / 2);
}

TEST_F(AudioSoundPlayerTest, MissingAndUnreadableFilesAreSilent) {
  home.writeFile("empty.wav", "");
  home.writeFile("text.wav", "this is not a wave file\n");
  home.writeFile("header-only.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
  std::filesystem::create_directories(home.path("folder.wav"));
  // A valid header announcing data that is not there.
  const std::string good = tone("good.wav", 440, 0.1);
  std::string bytes = home.readFile("good.wav");
  home.writeFile("cut.wav", bytes.substr(0, 44));
  // 112 bytes whose header claims 2^36 frames of four channels.
  std::string huge("fLaC\x80\0\0\x22\x10\0\x10\0\0\0\0\0\0\0\x05\x62\x26\xff\xff\xff\xff\xff", 26);
  huge.resize(42, '\0');
  huge += "\xff\xf8";
  huge.resize(112, '\x55');
  home.writeFile("claims-huge.wav", huge);

  const qsizetype from = capture->recordFor(0).size();
  for (const char* name :
       {"missing.wav", "empty.wav", "text.wav", "header-only.wav", "folder.wav", "cut.wav",
        "claims-huge.wav", ""})
    player.play(home.path(name));
  const QByteArray pcm = capture->recordFor(600).mid(from);
  EXPECT_GT(count(pcm), kRate / 2) << "the capture did not run";
  EXPECT_LT(AudioCapture::peak(pcm), kThreshold);

  // The player still works afterwards.
  player.play(good);
  EXPECT_GT(AudioCapture::peak(listen(500)), 5000);
}

TEST_F(AudioSoundPlayerTest, ReleasesTheSoundServerWhenQuiet) {
  player.play(std::string(TAVIMO_BIN_DIR "/sound/move.wav"));
  QTest::qWait(300);
  EXPECT_EQ(ourStreams(), 1);
  QTest::qWait(6000);  // three quiet seconds, then the stream is let go
  EXPECT_EQ(ourStreams(), 0);
  // And opens it again for the next sound.
  player.play(std::string(TAVIMO_BIN_DIR "/sound/move.wav"));
  EXPECT_GT(AudioCapture::peak(listen(500)), 2000);
}

}  // namespace
