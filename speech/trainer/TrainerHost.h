#pragma once
// What the trainer's rules ask of the window around them; tests record it.
#include <QString>
#include <cstdint>

#include "speech/engine/SpeechVoice.h"

namespace tavimo::speech {

// Enabled states and the pause caption; Speak and the menus Quit and About are always enabled.
struct ButtonStates {
  bool fileCommands = true;  // Open Text File, Speak Wave File, Save To Wave File
  bool stop = false;
  bool skip = false;
  bool pause = false;
  QString pauseCaption = QStringLiteral("Pause");
  bool operator==(const ButtonStates&) const = default;
};

class TrainerHost {
 public:
  virtual ~TrainerHost() = default;
  virtual QString spokenText() const = 0;  // the text box
  virtual QString pauseCaption() const = 0;
  virtual void logLine(const QString& first, const QString& second) = 0;
  virtual void showButtons(const ButtonStates& states) = 0;

  // The reset's steps on the controls. A choice runs its control's handler as the user's does.
  virtual void chooseAudioOutput(int index) = 0;
  virtual VoiceStatus chooseVoice(int index) = 0;
  virtual void copyVoiceName() = 0;  // the voice list's text into the hidden text box
  virtual void chooseFormat(int entry) = 0;
  virtual void showText(const QString& text) = 0;
  virtual void showSliders(int volume, int rate) = 0;  // their handlers do not run
  virtual void showFlags(int32_t flags) = 0;           // the check boxes' handlers run
  virtual void clearLog() = 0;
  virtual void showSkipCount(const QString& count) = 0;
  virtual void showFullFace() = 0;
};

}  // namespace tavimo::speech
