// The trainer's rules through a recording host, without a window: the button table, the flags,
// the actions and the reset chain after failures, in the order the host is asked.
#include <gtest/gtest.h>

#include "FakeVoice.h"
#include "speech/trainer/SpeechTrainer.h"

using namespace tavimo::speech;

namespace {

// Host without a window that writes down what the trainer asks for, in order, as short strings.
// Button states are stored and not listed, so the expected lists hold actions and log lines but no
// button changes.
class RecordingHost : public TrainerHost {
 public:
  QString text = "Hello";
  QString caption = "Pause";
  QStringList calls;
  ButtonStates buttons;

  QString spokenText() const override { return text; }
  QString pauseCaption() const override { return caption; }
  void logLine(const QString& first, const QString& second) override { calls << "log " + first + second; }
  void showButtons(const ButtonStates& states) override {
    buttons = states;
    // The trainer asks for the caption again through pauseCaption(), as it would with a real
    // button, so the host has to remember what it was told to show.
    caption = states.pauseCaption;
  }
  void chooseAudioOutput(int index) override { calls << QString("output %1").arg(index); }
  VoiceStatus chooseVoice(int index) override {
    calls << QString("voice %1").arg(index);
    // A default status lets the reset go on to its remaining steps.
    return {};
  }
  void copyVoiceName() override { calls << "voice name"; }
  void chooseFormat(int entry) override { calls << QString("format %1").arg(entry); }
  void showText(const QString& t) override {
    // Kept as the text to speak, so the speak at the end of a reset submits the hint and not the
    // old text.
    text = t;
    calls << "text";
  }
  void showSliders(int volume, int rate) override { calls << QString("sliders %1 %2").arg(volume).arg(rate); }
  void showFlags(int32_t flags) override { calls << QString("flags %1").arg(flags); }
  void clearLog() override { calls << "clear log"; }
  void showSkipCount(const QString& count) override { calls << "skip " + count; }
  void showFullFace() override { calls << "face"; }
};

// Fixture with a trainer connected to the recording host and the scripted voice. The host is
// declared before the trainer, which is built on it and is therefore destroyed first.
class Core : public ::testing::Test {
 protected:
  RecordingHost host;
  FakeVoice voice;
  SpeechTrainer trainer{host};
  void SetUp() override {
    trainer.useVoice(&voice);
    // The index is static and would otherwise carry over from the test before.
    SpeechTrainer::ResetVoiceIndex = 0;
  }
};

}  // namespace

TEST(TrainerButtons, FollowTheSpeakingState) {
  // The caption depends on paused alone. While speaking, a pause changes just the third state;
  // when idle, it changes none of the four.
  const struct {
    bool speaking, paused;
    ButtonStates expected;
  } cases[] = {{false, false, {true, false, false, false, "Pause"}},
               {true, false, {false, true, true, true, "Pause"}},
               {true, true, {false, true, false, true, "Resume"}},
               {false, true, {true, false, false, false, "Resume"}}};
  for (const auto& c : cases)
    EXPECT_EQ(SpeechTrainer::buttonStates(c.speaking, c.paused), c.expected) << c.speaking << c.paused;
}

TEST_F(Core, EachBoxOwnsItsBitsAndTheDefaultsAreShown) {
  using Box = SpeechTrainer::FlagBox;
  EXPECT_EQ(trainer.speakFlags(), 11);
  const struct {
    Box box;
    int value;
    int flags;
  } steps[] = {{Box::IsXML, 0, 19},     {Box::IsXML, 2, 11},      {Box::Async, 0, 10},
               {Box::PurgeBeforeSpeak, 0, 8}, {Box::IsFilename, 1, 12}, {Box::PersistXML, 2, 44},
               {Box::NLPSpeakPunc, 1, 108}, {Box::IsFilename, 0, 104}};
  for (const auto& s : steps) {
    trainer.flagBoxChanged(s.box, s.value);
    EXPECT_EQ(trainer.speakFlags(), s.flags) << int(s.box) << " " << s.value;
  }
  trainer.restoreDefaultFlags();
  EXPECT_EQ(trainer.speakFlags(), 11);
  // The changes of single boxes above were not sent back to the host; restoring the defaults is
  // the one step that shows the flags.
  EXPECT_EQ(host.calls, QStringList{"flags 11"});
}

TEST_F(Core, SpeakSubmitsUnlessPausedMidStreamAndStopPurges) {
  host.text.clear();
  trainer.speak();
  EXPECT_TRUE(voice.spoken.empty());
  EXPECT_FALSE(trainer.speaking());
  host.text = "Hello";
  trainer.speak();
  ASSERT_EQ(voice.spoken.size(), 1u);
  EXPECT_EQ(voice.spoken[0].flags, 11);
  EXPECT_TRUE(trainer.speaking());
  EXPECT_FALSE(host.buttons.fileCommands);

  trainer.pauseOrResume();
  EXPECT_TRUE(trainer.paused());
  EXPECT_EQ(host.caption, "Resume");
  trainer.speak();  // paused mid-stream: resumed, not submitted again
  EXPECT_EQ(voice.spoken.size(), 1u);
  EXPECT_EQ(voice.calls, (std::vector<QString>{"pause", "resume"}));
  EXPECT_FALSE(trainer.paused());

  trainer.stop();
  EXPECT_EQ(voice.spoken.back().text, "");
  EXPECT_EQ(voice.spoken.back().flags, 2);
  EXPECT_FALSE(trainer.speaking());
  // The first of the two Speak lines at the start belongs to the empty text, which was logged but
  // not submitted.
  EXPECT_EQ(host.calls, (QStringList{"log Speak", "log Speak", "log Pause", "log Speak", "log Stop"}));
}

TEST_F(Core, AFailedSpeakResetsInOrderWithTheNextVoiceUntilTheChainEnds) {
  voice.speakError = "busy";
  // Raises the flags to 15, so that the 11 checked at the end proves that the reset restored them.
  trainer.flagBoxChanged(SpeechTrainer::FlagBox::IsFilename, 1);
  trainer.speak();
  EXPECT_EQ(int(voice.spoken.size()), 1 + SpeechTrainer::MaxFailureResets);
  EXPECT_EQ(SpeechTrainer::ResetVoiceIndex, 0) << "five resets: round the cycle";
  // The order matters: text and flags are in place before the closing speak, and the log is
  // emptied before it, so its line survives. The format is given as list entry 18, not as the
  // value that the voice receives.
  const QStringList oneReset{"output 0", "voice 0", "voice name", "format 18", "text", "sliders 100 0", "flags 11",
                             "clear log", "skip 0", "face", "log Speak"};
  ASSERT_GE(host.calls.size(), 2 + oneReset.size());
  EXPECT_EQ(host.calls.mid(0, 2), (QStringList{"log Speak", "log Speak Error: yyyybusy"}));
  EXPECT_EQ(host.calls.mid(2, oneReset.size()), oneReset);
  QStringList voices;
  for (const QString& c : host.calls)
    if (c.startsWith("voice ") && c != "voice name") voices << c;
  // Five resets take five different voices, each starting one further than the last.
  EXPECT_EQ(voices, (QStringList{"voice 0", "voice 1", "voice 2", "voice 3", "voice 4"}));
  EXPECT_EQ(host.calls.back(), "log Speak Error: yyyybusy");
  EXPECT_EQ(voice.spoken.back().flags, 11) << "the reset restored the flags";
  EXPECT_EQ(voice.spoken.back().text, SpeechTrainer::ResetText);
  EXPECT_FALSE(trainer.speaking());
}

TEST_F(Core, AStreamThatFailedFailsWhenItEndsAndOnlySoOftenInARow) {
  trainer.speak();
  trainer.streamStarted();
  // The failure is noted under the number 7 and nothing else happens until that stream ends. The
  // end of stream 6 must not set it off.
  trainer.streamFailed(7, "worker gone");
  trainer.streamEnded(6);  // another stream: no failure
  EXPECT_EQ(voice.spoken.size(), 1u);
  trainer.streamEnded(7);
  EXPECT_TRUE(host.calls.contains("log Speak Error: yyyyworker gone"));
  EXPECT_EQ(voice.spoken.size(), 2u) << "the reset spoke the hint";
  EXPECT_EQ(SpeechTrainer::ResetVoiceIndex, 1);
  // One reset has already happened, so of these five failures the first four lead to resets and
  // the fifth is just logged. That makes six submissions in all.
  for (int i = 0; i < SpeechTrainer::MaxFailureResets; ++i) {
    trainer.streamFailed(8 + i, "worker gone");
    trainer.streamEnded(8 + i);
  }
  EXPECT_EQ(int(voice.spoken.size()), 1 + SpeechTrainer::MaxFailureResets) << "the last in the row only logs";
  EXPECT_EQ(host.calls.back(), "log Speak Error: yyyyworker gone");

  trainer.streamFailed(20, "disk full");
  // Taking the failure also removes it, so a second call finds nothing and a caller can deal with
  // a failure once and by itself.
  EXPECT_EQ(trainer.takeStreamFailure(), std::optional<QString>("disk full"));
  EXPECT_EQ(trainer.takeStreamFailure(), std::nullopt);
}

TEST_F(Core, SkipTakesARoundedCountOrLogsWhy) {
  for (const char* count : {"2.5", "3.5", " 7 "}) trainer.skip(count);
  EXPECT_EQ(voice.skipped, (std::vector<int>{2, 4, 7}));
  host.calls.clear();
  for (const char* bad : {"abc", "40000"}) trainer.skip(bad);
  EXPECT_EQ(voice.skipped.size(), 3u);
  // Each attempt makes two calls to the host, the second being the error. 40000 is a valid number
  // but beyond the accepted range, hence Overflow and not Type mismatch.
  ASSERT_EQ(host.calls.size(), 4);
  EXPECT_TRUE(host.calls[1].startsWith("log Skip Error: Type mismatch"));
  EXPECT_TRUE(host.calls[3].startsWith("log Skip Error: Overflow"));
}
