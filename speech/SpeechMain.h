#pragma once
// The speech trainer "学习说话": a window around one voice that speaks the typed text while the
// microphone face moves its mouth and the spoken word is selected in the text.
#include <QMainWindow>
#include <functional>
#include <memory>

#include "EventLog.h"
#include "speech/engine/SpeechVoice.h"
#include "trainer/SpeechTrainer.h"

namespace tavimo::platform { class Dialogs; class ProgramFolder; }
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTextEdit;

namespace tavimo::speech {

class FileDialogs;
class MouthAnimation;

// What the trainer takes from outside the window; tests replace it.
struct SpeechPlatform {
  std::function<std::unique_ptr<SpeechVoice>()> createVoice;  // empty: the espeak-ng voice
  FileDialogs* fileDialogs = nullptr;                          // null: the Qt dialogs
  std::function<void()> endProgram;                            // empty: QCoreApplication::exit(0)
};

class SpeechMain : public QMainWindow, private TrainerHost {
  Q_OBJECT
 public:
  // Loads at once; a failed start-up reports, releases the voice and ends the program.
  SpeechMain(const platform::ProgramFolder& folder, platform::Dialogs& dialogs,
             QWidget* parent = nullptr);
  SpeechMain(const platform::ProgramFolder& folder, platform::Dialogs& dialogs,
             SpeechPlatform platform, QWidget* parent = nullptr);
  ~SpeechMain() override;

  bool startedUp() const { return !failed_; }
  void setVisible(bool visible) override;  // a trainer that failed to start is never shown

  // Kept through closing and reopening during one run of the program.
  static inline qint16& ResetVoiceIndex = SpeechTrainer::ResetVoiceIndex;
  static int PictureCounter;

  QString GetDirectory() const;
  int32_t speakFlags() const { return trainer_.speakFlags(); }
  bool speaking() const { return trainer_.speaking(); }
  bool paused() const { return trainer_.paused(); }
  const EventLog& log() const { return log_; }

  // A failed speak request resets to the next voice and speaks again, at most this often in a row.
  static constexpr int MaxFailureResets = SpeechTrainer::MaxFailureResets;

 private:
  void buildControls();
  void buildLabelsAndLog(QWidget* client);
  void buildFlagBoxes(QWidget* client);
  void buildTextAndButtons(QWidget* client);
  void buildSettings(QWidget* client);
  void buildHiddenControls(QWidget* client);
  void buildFrontControls(QWidget* client);  // the photograph and Command6
  void stackControls();
  void connectControls();
  void buildMenus();
  void connectVoice();
  bool Form_Load();
  void startUpFailed(const QString& description);

  // Voice set-up and settings.
  void FillFormatList();
  void AddFormatEntry(const QString& name, int32_t format);
  VoiceStatus selectVoice(int index);
  VoiceStatus VoiceCB_Click();
  void AudioOutputCB_Click();
  void FormatCB_Click();
  void Command6_Click();
  void Command1_Click();
  void RateSldr_Scroll();
  void VolumeSldr_Scroll();

  // Files.
  void menuFileOpenText_Click();
  void menuFileSpeakWave_Click();
  void menuFileSaveToWave_Click();
  void menuFileExit_Click();
  void menuAbout_Click();

  // Event log and word highlighting.
  void AppendDebugLine(const QString& first, const QString& second);
  void LogVoiceEvent(const QStringList& parts);
  void HighlightText(int start, int length);
  void onStartStream(int stream, qint64 position);
  void onEndStream(int stream, qint64 position);
  void onVoiceChange(int stream, qint64 position, const QString& token);
  void onBookmark(int stream, qint64 position, const QString& bookmark, int id);
  void onWord(int stream, qint64 position, int character, int length);
  void onSentence(int stream, qint64 position, int character, int length);
  void onPhoneme(int stream, qint64 position, int duration, qint16 next, int feature, qint16 current);
  void onViseme(int stream, qint64 position, int duration, int next, int feature, int current);
  void onAudioLevel(int stream, qint64 position, int level);
  void onEnginePrivate(int stream, int position, qint64 data);
  void onSpeakFailed(int stream, const QString& error);

  // What the trainer's rules ask of the window.
  QString spokenText() const override;
  QString pauseCaption() const override;
  void logLine(const QString& first, const QString& second) override { AppendDebugLine(first, second); }
  void showButtons(const ButtonStates& states) override;
  void chooseAudioOutput(int index) override;
  VoiceStatus chooseVoice(int index) override { return selectVoice(index); }
  void copyVoiceName() override { Command1_Click(); }
  void chooseFormat(int entry) override;
  void showText(const QString& text) override;
  void showSliders(int volume, int rate) override;
  void showFlags(int32_t flags) override;
  void clearLog() override;
  void showSkipCount(const QString& count) override;
  void showFullFace() override;

  const platform::ProgramFolder& folder_;
  platform::Dialogs& dialogs_;
  SpeechPlatform platform_;
  std::unique_ptr<FileDialogs> ownFileDialogs_;
  FileDialogs* files_ = nullptr;

  std::unique_ptr<SpeechVoice> Voice;
  SpeechTrainer trainer_{*this};
  EventLog log_;
  bool failed_ = false;

  QLabel* VisemePicture = nullptr;
  QPlainTextEdit* MainTxtBox = nullptr;
  QPushButton* SpeakBtn = nullptr;
  QPushButton* StopBtn = nullptr;
  QPushButton* PauseBtn = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* SkipBtn = nullptr;
  QLineEdit* SkipTxtBox = nullptr;
  QLabel* UpDown1 = nullptr;
  QPushButton* ResetBtn = nullptr;
  QLabel* Picture1 = nullptr;
  QComboBox* VoiceCB = nullptr;
  QSlider* RateSldr = nullptr;
  QSlider* VolumeSldr = nullptr;
  QComboBox* FormatCB = nullptr;
  QComboBox* AudioOutputCB = nullptr;
  QGroupBox* Frame1 = nullptr;
  QCheckBox* chkSpFlagIsXML = nullptr;
  QCheckBox* chkSpFlagAync = nullptr;
  QCheckBox* chkSpFlagPurgeBeforeSpeak = nullptr;
  QCheckBox* chkSpFlagNLPSpeakPunc = nullptr;
  QCheckBox* chkSpFlagPersistXML = nullptr;
  QCheckBox* chkSpFlagIsFilename = nullptr;
  QCheckBox* chkShowEvents = nullptr;
  QPlainTextEdit* DebugTxtBox = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QLineEdit* Text1 = nullptr;
  QAction* menuFileOpenText = nullptr;
  QAction* menuFileSpeakWave = nullptr;
  QAction* menuFileSaveToWave = nullptr;
  QAction* menuFileExit = nullptr;
  QAction* menuAbout = nullptr;

  std::unique_ptr<MouthAnimation> mouth_;
};

}  // namespace tavimo::speech
