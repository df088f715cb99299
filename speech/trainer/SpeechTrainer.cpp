/*
 * Turns the trainer's actions into calls on the voice, keeps the speaking and paused state, and
 * shows each change on the host's buttons. A refused request or a failed stream goes to
 * speakFailed(), which resets with the next voice and speaks again; two counters keep that loop
 * finite. useVoice() must come before the actions that reach the voice, as voice_ starts out null.
 */
#include "SpeechTrainer.h"

#include "platform/Numbers.h"
#include "speech/engine/SpeechVoice.h"

using namespace tavimo::platform;

namespace tavimo::speech {

qint16 SpeechTrainer::ResetVoiceIndex = 0;
const QString SpeechTrainer::ResetText =
    QStringLiteral("Enter text you wish spoken here.如果要说汉语，请在 Voice 列表中选择汉语语音");

// The values follow the field order of ButtonStates. Speaking while paused gives file commands
// off, stop on, skip off, pause on and the caption Resume.
ButtonStates SpeechTrainer::buttonStates(bool speaking, bool paused) {
  return {!speaking, speaking, speaking && !paused, speaking,
          paused ? QStringLiteral("Resume") : QStringLiteral("Pause")};
}

void SpeechTrainer::flagBoxChanged(FlagBox box, int value) {
  switch (box) {
    case FlagBox::Async: flags_ = SetFlagBit(value, flags_, SpeakFlag::Async); break;
    case FlagBox::PurgeBeforeSpeak: flags_ = SetFlagBit(value, flags_, SpeakFlag::PurgeBeforeSpeak); break;
    case FlagBox::IsFilename: flags_ = SetFlagBit(value, flags_, SpeakFlag::IsFilename); break;
    case FlagBox::IsXML: flags_ = SetXmlBits(value, flags_); break;
    case FlagBox::PersistXML: flags_ = SetFlagBit(value, flags_, SpeakFlag::PersistXML); break;
    case FlagBox::NLPSpeakPunc: flags_ = SetFlagBit(value, flags_, SpeakFlag::NLPSpeakPunc); break;
  }
}

void SpeechTrainer::restoreDefaultFlags() {
  flags_ = DefaultSpeakFlags;
  host_.showFlags(DefaultSpeakFlags);
}

void SpeechTrainer::SetButtonStates(bool speaking, bool paused) {
  host_.showButtons(buttonStates(speaking, paused));
  speaking_ = speaking;
  paused_ = paused;
}

void SpeechTrainer::speak() {
  host_.logLine(QStringLiteral("Speak"), QString());
  const QString text = host_.spokenText();
  if (text.isEmpty()) return;
  VoiceStatus s;
  // A paused stream is carried on, not spoken afresh, so no request is made and s keeps its
  // default. When paused with nothing being spoken, the request is made first and the voice
  // resumed after it.
  if (!(paused_ && speaking_)) s = voice_->speak(text, flags_);
  if (s.ok()) {
    if (paused_) voice_->resume();
    SetButtonStates(true, false);
    return;
  }
  speakFailed(s.error);
}

void SpeechTrainer::speakFailed(const QString& error) {
  host_.logLine(QStringLiteral("Speak Error: yyyy"), error);
  // paused_ is kept so that the reset below still knows to resume the voice.
  SetButtonStates(false, paused_);
  // Each failure resets to the next voice of the cycle and speaks again; once every voice of
  // the cycle has failed in a row the chain stops and the last error stays in the log.
  if (failureResets_ >= MaxFailureResets) return;
  // speak() in the reset can fail and come back here, so this counts nesting depth: the first
  // request and five retries make six at most. Each level takes its count back on return.
  ++failureResets_;
  ResetToDefaults();
  --failureResets_;
}

void SpeechTrainer::stop() {
  host_.logLine(QStringLiteral("Stop"), QString());
  // An empty text with the purge flag drops what is being spoken. A refusal is only logged, as
  // speakFailed() would start speaking again.
  if (VoiceStatus s = voice_->speak(QString(), SpeakFlag::PurgeBeforeSpeak); !s.ok())
    host_.logLine(QStringLiteral("Speak Error: "), s.error);
  if (paused_) voice_->resume();
  SetButtonStates(false, false);
}

void SpeechTrainer::pauseOrResume() {
  // The caption decides, not paused_; with any other caption nothing happens.
  const QString caption = host_.pauseCaption();
  if (caption == QLatin1String("Pause")) {
    host_.logLine(QStringLiteral("Pause"), QString());
    voice_->pause();
    SetButtonStates(speaking_, true);
  } else if (caption == QLatin1String("Resume")) {
    host_.logLine(QStringLiteral("Resume"), QString());
    voice_->resume();
    SetButtonStates(speaking_, false);
  }
}

void SpeechTrainer::skip(const QString& count) {
  host_.logLine(QStringLiteral("Skip"), QString());
  bool ok = false;
  const QString text = count.trimmed();
  const double value = text.toDouble(&ok);
  if (!ok) {
    host_.logLine(QStringLiteral("Skip Error: "), QStringLiteral("Type mismatch: \"%1\" is not a number.").arg(text));
    return;
  }
  // Rounding comes before the range test, so 32767.4 passes as 32767 while 40000 is reported.
  // Negative counts are let through down to -32768.
  const double rounded = num::roundHalfEven(value);
  if (rounded < -32768 || rounded > 32767) {
    host_.logLine(QStringLiteral("Skip Error: "), QStringLiteral("Overflow: %1 is too large a count.").arg(text));
    return;
  }
  if (VoiceStatus s = voice_->skipSentences(int(rounded)); !s.ok()) host_.logLine(QStringLiteral("Skip Error: "), s.error);
}

void SpeechTrainer::ResetToDefaults() {
  host_.chooseAudioOutput(0);
  voice_->setDefaultAudioOutput();
  // Fewer voices than the cycle reaches: reported, and the reset goes on with the voice it has.
  if (VoiceStatus s = host_.chooseVoice(ResetVoiceIndex); !s.ok()) host_.logLine(QStringLiteral("Set voice error: "), s.error);
  host_.copyVoiceName();
  // Moves on even when the voice could not be chosen, so the next reset tries another one. The
  // index is static and so shared by all trainers.
  ResetVoiceIndex = ResetVoiceIndex + 1 > 4 ? 0 : qint16(ResetVoiceIndex + 1);
  host_.chooseFormat(DefaultFormatEntry);
  host_.showText(ResetText);
  host_.showSliders(100, 0);
  voice_->setVolume(100);
  voice_->setRate(0);
  restoreDefaultFlags();
  host_.clearLog();
  host_.showSkipCount(QStringLiteral("0"));
  host_.showFullFace();
  // Must come before SetButtonStates() clears paused_, or the voice would stay paused. With
  // speaking_ cleared too, speak() makes a new request.
  if (paused_) voice_->resume();
  SetButtonStates(false, false);
  speak();
}

void SpeechTrainer::streamStarted() { SetButtonStates(true, paused_); }

void SpeechTrainer::streamEnded(int stream) {
  SetButtonStates(false, paused_);
  // Only a failure recorded for this very stream counts; any other ending breaks the row and sets
  // the count back to 0.
  if (!failedStream_ || failedStream_->first != stream) {
    streamFailures_ = 0;
    return;
  }
  // Emptied before speakFailed() starts a new stream, so the old failure is not handled twice.
  const QString error = std::exchange(failedStream_, std::nullopt)->second;
  // failureResets_ is back at its old value once speakFailed() returns, so failures spread over
  // several streams need their own count. After five retries the sixth failure in a row is only
  // logged.
  if (streamFailures_ >= MaxFailureResets) {
    host_.logLine(QStringLiteral("Speak Error: yyyy"), error);
    return;
  }
  ++streamFailures_;
  speakFailed(error);
}

// Taking the failure here means a later streamEnded() for that stream finds none and does not
// reset or speak again.
std::optional<QString> SpeechTrainer::takeStreamFailure() {
  if (!failedStream_) return std::nullopt;
  return std::exchange(failedStream_, std::nullopt)->second;
}

}  // namespace tavimo::speech
