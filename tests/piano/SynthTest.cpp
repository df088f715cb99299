// The built-in synthesizer for real: FluidSynth with the system's soundfont, the machine's
// MIDI system around it, and the soundfont setting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "RecordingMidiSystem.h"
#include "TempHome.h"
#include "piano/AlsaPorts.h"
#include "piano/LinuxMidiSystem.h"
#include "piano/PianoSettings.h"
#include "piano/SynthEngine.h"
#include "platform/PushAudioOutput.h"

using namespace tavimo::piano;
using namespace tavimo::platform;

namespace {

// write_s16 dithers by about one step; real sound is far above this.
constexpr int SilenceThreshold = 8;

// Returns the loudest sample of the next stretch of sound. The buffer holds left and right samples
// in turn, so render gets half its size as the frame count. Each call moves the synthesizer on, so
// successive calls hear successive stretches.
int renderPeak(SynthEngine& synth, double seconds) {
  std::vector<int16_t> buf(size_t(2 * SynthEngine::SampleRate * seconds));
  synth.render(buf.data(), int(buf.size() / 2));
  int peak = 0;
  for (int16_t s : buf) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// A fresh folder has no box.ini, so no setting can take the place of the system's soundfont.
std::string systemSoundFont() {
  TempHome home;
  return soundFontPath(home.folder());
}

// Seconds of rendering until the output stays below the threshold, or -1 within the limit.
double secondsToSilence(SynthEngine& synth, double limit) {
  // One quiet quarter second is enough, and the result is the time at which it began: if the third
  // quarter is the first quiet one, that is 0.5.
  for (double t = 0; t < limit; t += 0.25)
    if (renderPeak(synth, 0.25) <= SilenceThreshold) return t;
  return -1;
}

TEST(SynthEngine, SoundsProgramNineAndFallsSilentAfterTheNoteOff) {
  SynthEngine synth;
  ASSERT_TRUE(synth.load(systemSoundFont())) << systemSoundFont();
  ASSERT_TRUE(synth.send(bankSelect(0)));
  ASSERT_TRUE(synth.send(programChange(9)));
  // Silence is checked before the note, so that the peak measured next can only come from it.
  EXPECT_LE(renderPeak(synth, 0.1), SilenceThreshold);
  ASSERT_TRUE(synth.send(noteOn(72, 127)));
  EXPECT_GT(renderPeak(synth, 0.3), 1000);
  ASSERT_TRUE(synth.send(noteOff(72)));
  EXPECT_GE(secondsToSilence(synth, 10), 0);
}

TEST(SynthEngine, ANoteOffOrVelocityZeroEndsASustainedNote) {
  SynthEngine synth;
  ASSERT_TRUE(synth.load(systemSoundFont()));
  synth.send(programChange(19));  // an organ sounds for as long as its key is held
  synth.send(noteOn(60, 100));
  // Two seconds are rendered and thrown away, so that the next peak shows a held tone and not just
  // its attack.
  renderPeak(synth, 2.0);
  EXPECT_GT(renderPeak(synth, 0.2), 1000);
  synth.send(noteOff(60));
  EXPECT_GE(secondsToSilence(synth, 3), 0);

  synth.send(noteOn(64, 100));
  renderPeak(synth, 1.0);
  EXPECT_GT(renderPeak(synth, 0.2), 1000);
  // In MIDI a note on with velocity 0 counts as a note off. The first note had to fall silent
  // before this half, or it could be mistaken for note 64.
  synth.send(noteOn(64, 0));
  EXPECT_GE(secondsToSilence(synth, 3), 0);
}

TEST(SynthEngine, RefusesWhatIsNoSoundfontAndNoChannelMessage) {
  TempHome home;
  home.writeFile("fake.sf2", "RIFF....not a soundfont");
  SynthEngine synth;
  // A failed load must leave the engine unloaded, whether the file is absent or merely begins like
  // a soundfont.
  EXPECT_FALSE(synth.load(home.path("missing.sf2")));
  EXPECT_FALSE(synth.load(home.path("fake.sf2")));
  EXPECT_FALSE(synth.loaded());
  // The status is in the lowest byte and the data bytes follow: 0x90, note 0x3C = 60, then 128,
  // one more than a MIDI data byte can hold.
  EXPECT_FALSE(synth.send(0x3C90 | 0x80 << 16));  // velocity 128
  EXPECT_FALSE(synth.send(0x7F));                 // no status byte
  EXPECT_FALSE(synth.send(0xF8));                 // not a channel message
}

// Section and key names match in any case, and other sections are passed over. A relative path is
// taken from the program folder, an absolute one as it stands.
TEST(PianoSettings, NamesTheSettingsFileOrTheSystemsSoundfont) {
  TempHome home;
  EXPECT_EQ(soundFontPath(home.folder()), systemSoundFont());
  home.writeFile("box.ini", "[box]\r\nfilenum=1\r\n[Piano]\r\nsoundfont=sf/My.sf2\r\n");
  EXPECT_EQ(soundFontPath(home.folder()), home.path("sf/My.sf2"));
  home.writeFile("box.ini", "[piano]\r\nSoundFont=/opt/gm.sf2\r\n");
  EXPECT_EQ(soundFontPath(home.folder()), "/opt/gm.sf2");
}

// A missing or unreadable number gives the default of 128, while a number out of range moves to
// the nearer limit: 1 becomes 64 and 100000 becomes 8192.
TEST(PianoSettings, BufferFramesDefaultsAndStaysInItsRange) {
  TempHome home;
  const struct {
    const char* value;
    int frames;
  } cases[] = {{nullptr, 128}, {"512", 512}, {"abc", 128}, {"1", 64}, {"100000", 8192}};
  for (const auto& c : cases) {
    home.writeFile("box.ini", c.value ? std::string("[piano]\nBufferFrames=") + c.value + "\n" : "");
    EXPECT_EQ(synthOptions(home.folder()).bufferFrames, c.frames) << (c.value ? c.value : "none");
  }
}

TEST(LinuxMidiSystem, OffersTheMapperAndTheSynthesizerQuietly) {
  LinuxMidiSystem midi({systemSoundFont()});
  // ALSA's library can print errors of its own when no sequencer is present; listing the devices
  // must not let them through.
  testing::internal::CaptureStderr();
  const int n = midi.getNumDevs();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_GE(n, 1);
  std::string name;
  ASSERT_EQ(midi.getDevCaps(-1, name), midierr::NoError);
  EXPECT_EQ(name, LinuxMidiSystem::MapperName);
  ASSERT_EQ(midi.getDevCaps(0, name), midierr::NoError);
  EXPECT_EQ(name, LinuxMidiSystem::SynthName);
  // The mapper is reached as -1 and is not in the count, so valid ids run from -1 to n - 1.
  EXPECT_EQ(midi.getDevCaps(n, name), midierr::BadDeviceId);
  EXPECT_EQ(midi.getDevCaps(-2, name), midierr::BadDeviceId);
  // The handle starts as 7 to show that a failed open sets it to 0 rather than leaving it alone.
  uint32_t h = 7;
  EXPECT_EQ(midi.open(h, n), midierr::BadDeviceId);
  EXPECT_EQ(h, 0u);
}

TEST(LinuxMidiSystem, FailsToOpenWithAClearTextWithoutSoundfontOrAudio) {
  TempHome home;
  LinuxMidiSystem noFont({home.path("gone.sf2")});
  uint32_t h = 0;
  const MidiResult r = noFont.open(h, 0);
  EXPECT_EQ(r, midierr::NoSoundFont);
  EXPECT_EQ(h, 0u);
  // The text names the soundfont that was looked for, so it depends on the system object's options
  // as well as on the code.
  EXPECT_NE(noFont.getErrorText(r).find(home.path("gone.sf2")), std::string::npos);

  LinuxMidiSystem noAudio({systemSoundFont()}, [] { return AudioDevice(); });
  // Opening the mapper leads to the built-in synthesizer, so it fails for the same reason the
  // synthesizer would.
  EXPECT_EQ(noAudio.open(h, -1), midierr::NoAudioOutput);
  EXPECT_EQ(h, 0u);
  EXPECT_EQ(noAudio.getErrorText(midierr::NoAudioOutput),
            "没有可用的声音输出设备，内置合成器无法发声。");
}

TEST(LinuxMidiSystem, RefusesClosedHandlesAndBadMessages) {
  LinuxMidiSystem midi({systemSoundFont()});
  EXPECT_EQ(midi.shortMsg(0, noteOn(60, 100)), midierr::InvalidHandle);
  EXPECT_EQ(midi.close(0), midierr::InvalidHandle);
  // The checks above need no open device and run everywhere; from here on a real audio output is
  // required.
  if (PushAudioOutput::defaultDevice().isNull()) GTEST_SKIP() << "no audio output here";
  uint32_t h = 0, second = 0;
  ASSERT_EQ(midi.open(h, -1), midierr::NoError);
  EXPECT_NE(h, 0u);
  // The mapper already holds the synthesizer, so opening it directly as device 0 is refused until
  // the first handle is closed.
  EXPECT_EQ(midi.open(second, 0), midierr::Allocated);  // one synthesizer, opened once
  EXPECT_EQ(midi.shortMsg(h, noteOn(60, 100)), midierr::NoError);
  EXPECT_EQ(midi.shortMsg(h, 0x90 | 200 << 8), midierr::InvalidParam);
  EXPECT_EQ(midi.close(h), midierr::NoError);
  EXPECT_EQ(midi.shortMsg(h, noteOff(60)), midierr::InvalidHandle);
  ASSERT_EQ(midi.open(second, 0), midierr::NoError);  // free again after the close
  // A new handle differs from the closed one, so a caller still holding the old value cannot reach
  // the new connection.
  EXPECT_NE(second, h);
  EXPECT_EQ(midi.close(second), midierr::NoError);
}

TEST(AlsaPorts, TurnsShortMessagesIntoSequencerEvents) {
  snd_seq_event_t ev;
  // 6569104 is 0x643C90: status 0x90, note 0x3C = 60 and velocity 0x64 = 100, read from the lowest
  // byte up.
  ASSERT_TRUE(AlsaPorts::toEvent(6569104, ev));
  EXPECT_EQ(ev.type, SND_SEQ_EVENT_NOTEON);
  EXPECT_EQ(ev.data.note.channel, 0);
  EXPECT_EQ(ev.data.note.note, 60);
  EXPECT_EQ(ev.data.note.velocity, 100);
  ASSERT_TRUE(AlsaPorts::toEvent(programChange(9) | 3, ev));
  EXPECT_EQ(ev.type, SND_SEQ_EVENT_PGMCHANGE);
  EXPECT_EQ(ev.data.control.channel, 3);
  EXPECT_EQ(ev.data.control.value, 9);
  ASSERT_TRUE(AlsaPorts::toEvent(0xB0 | 7 << 8 | 100 << 16, ev));
  EXPECT_EQ(ev.type, SND_SEQ_EVENT_CONTROLLER);
  EXPECT_EQ(ev.data.control.param, 7u);
  EXPECT_EQ(ev.data.control.value, 100);
  // The two data bytes carry seven bits each, low part first: 64 * 128 + 0 = 8192. The sequencer
  // counts from the centre, so 8192 is taken off and 0 remains.
  ASSERT_TRUE(AlsaPorts::toEvent(0xE0 | 0 << 8 | 64 << 16, ev));
  EXPECT_EQ(ev.data.control.value, 0);  // the centre of the pitch wheel
  EXPECT_FALSE(AlsaPorts::toEvent(0xF0, ev));
}

}  // namespace
