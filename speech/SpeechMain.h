#pragma once
// The speech trainer "学习说话": a window around one voice that speaks the typed text while the
// microphone face moves its mouth and the spoken word is selected in the text.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "EventLog.h"
#include "SpeakFlags.h"
#include "speech/engine/SpeechVoice.h"

class Dialogs;
class FileDialogs;
class MouthAnimation;
class ProgramFolder;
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

// What the trainer takes from outside the window; tests replace it.
struct SpeechPlatform {
  std::function<std::unique_ptr<SpeechVoice>()> createVoice;  // empty: the espeak-ng voice
  FileDialogs* fileDialogs = nullptr;                          // null: the Qt dialogs
  std::function<void()> endProgram;                            // empty: QCoreApplication::exit(0)
};

class SpeechMain : public QMainWindow {
  Q_OBJECT
 public:
  // Loads at once; a failed start-up reports, releases the voice and ends the program.
  SpeechMain(const ProgramFolder& folder, Dialogs& dialogs, QWidget* parent = nullptr);
  SpeechMain(const ProgramFolder& folder, Dialogs& dialogs, SpeechPlatform platform,
             QWidget* parent = nullptr);
  ~SpeechMain() override;

  bool startedUp() const { return !failed_; }
  void setVisible(bool visible) override;  // a trainer that failed to start is never shown

  // Kept through closing and reopening during one run of the program.
  static qint16 ResetVoiceIndex;
  static int PictureCounter;

  QString GetDirectory() const;
  int32_t speakFlags() const { return SpeakFlags; }
  bool speaking() const { return Speaking; }
  bool paused() const { return Paused; }
  const EventLog& log() const { return log_; }

  // A failed speak request resets to the next voice and speaks again, at most this often in a row.
  static constexpr int MaxFailureResets = 5;

 private:
  void buildControls();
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
  void ResetToDefaults();

  // Speaking control and files.
  void SetButtonStates(bool speaking, bool paused);
  void SpeakBtn_Click();
  void speakFailed(const QString& error);
  void StopBtn_Click();
  void PauseBtn_Click();
  void SkipBtn_Click();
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

  const ProgramFolder& folder_;
  Dialogs& dialogs_;
  SpeechPlatform platform_;
  std::unique_ptr<FileDialogs> ownFileDialogs_;
  FileDialogs* files_ = nullptr;

  std::unique_ptr<SpeechVoice> Voice;
  int32_t SpeakFlags = DefaultSpeakFlags;
  bool Speaking = false;
  bool Paused = false;
  EventLog log_;
  bool failed_ = false;
  int failureResets_ = 0;
  // A stream the voice could not finish fails like a refused Speak when it ends; streams that
  // fail one after the other reset at most MaxFailureResets times.
  std::optional<std::pair<int, QString>> failedStream_;
  int streamFailures_ = 0;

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
