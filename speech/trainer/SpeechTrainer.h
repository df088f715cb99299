#pragma once
// The speech trainer's rules without its window: the speak flags of the check boxes, the
// speaking state and the buttons that follow it, the speak, stop, pause and skip actions, and
// the reset to defaults that a failed speak request runs, each failure with the next voice.
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

#include "TrainerHost.h"
#include "speech/SpeakFlags.h"

namespace tavimo::speech {

class SpeechVoice;

class SpeechTrainer {
 public:
  enum class FlagBox { Async, PurgeBeforeSpeak, IsFilename, IsXML, PersistXML, NLPSpeakPunc };

  // A failed speak request resets to the next voice and speaks again, at most this often in a row.
  static constexpr int MaxFailureResets = 5;
  static constexpr int DefaultFormatEntry = 18;  // SAFT22kHz16BitMono
  static const QString ResetText;

  // The voice-list index the next reset selects: 0, 1, 2, 3, 4, 0, ... through the program's run.
  static qint16 ResetVoiceIndex;

  static ButtonStates buttonStates(bool speaking, bool paused);

  explicit SpeechTrainer(TrainerHost& host) : host_(host) {}
  void useVoice(SpeechVoice* voice) { voice_ = voice; }

  int32_t speakFlags() const { return flags_; }
  bool speaking() const { return speaking_; }
  bool paused() const { return paused_; }

  void flagBoxChanged(FlagBox box, int value);  // a check box value: 0 unchecked, else checked
  void restoreDefaultFlags();                   // the flags and their boxes as after loading

  void SetButtonStates(bool speaking, bool paused);
  void speak();
  void stop();
  void pauseOrResume();  // by the pause button's caption
  void skip(const QString& count);
  void ResetToDefaults();

  // The voice's stream events. A stream the voice could not finish fails like a refused speak
  // request when it ends; streams that fail one after the other reset at most MaxFailureResets
  // times.
  void streamStarted();
  void streamEnded(int stream);
  void streamFailed(int stream, const QString& error) { failedStream_ = {stream, error}; }
  // The failure of a stream that has not ended yet (a wave file written), taken once.
  std::optional<QString> takeStreamFailure();

 private:
  void speakFailed(const QString& error);

  TrainerHost& host_;
  SpeechVoice* voice_ = nullptr;
  int32_t flags_ = DefaultSpeakFlags;
  bool speaking_ = false;
  bool paused_ = false;
  int failureResets_ = 0;
  std::optional<std::pair<int, QString>> failedStream_;
  int streamFailures_ = 0;
};

}  // namespace tavimo::speech
