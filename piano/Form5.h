#pragma once
// The piano window "Roze33": 65 keys that sound while the held pointer passes over them, the
// mute strip, device, instrument, pitch and volume, the built-in song and the power button.
// Closing it closes the MIDI device and ends the whole program.
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "MidiOut.h"
#include "Piano.h"
#include "SongPlayer.h"

namespace tavimo::platform { class Dialogs; class ProgramFolder; }
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace tavimo::piano {

class MidiSystem;
class NoSoundNotice;
class PianoKey;

class Form5 : public QWidget {
  Q_OBJECT
 public:
  // Plays through the machine's MIDI outputs (the built-in synthesizer first).
  Form5(const platform::ProgramFolder& folder, platform::Dialogs& dialogs,
        QWidget* parent = nullptr);
  // Plays through the given MIDI system (tests, measurements).
  Form5(const platform::ProgramFolder& folder, platform::Dialogs& dialogs, MidiSystem& system,
        QWidget* parent = nullptr);
  ~Form5() override;

  // What ends the program after the device is closed (QCoreApplication::exit(0) by default).
  void setEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }
  // Whether the left mouse button is down now (the application's button state by default).
  void setLeftButtonProbe(std::function<bool()> probe) { leftButtonDown_ = std::move(probe); }

  // Event handlers, also run by the program's own selections.
  void ComDevies_Click();
  void ComSounds_Click();
  void HScroll1_Change();
  void HScroll2_Change();
  void Picture1_DragOver(int index);
  void Label1_MouseMove();
  void Command1_Click();
  void Timer1_Timer();
  void Timer2_Timer();
  void LoadInstruments();
  void StartSong();

  // Selections and values set as the program sets them: each runs the control's handler.
  void selectDevice(int entry);
  void selectInstrument(int entry);
  void setPitch(int value);
  void setVolume(int value);

  Piano& piano() { return piano_; }
  MidiOut& midi() { return midi_; }
  bool songPlaying() const { return song_.playing(); }
  // Whether a MIDI device is open, so the keys can sound.
  bool hasSound() const { return midi_.DeviceHandle != 0; }
  // The key under a point of the window (black keys over white ones), or -1.
  int keyAt(QPoint windowPos) const;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label7 = nullptr;
  std::array<QLabel*, 2> Label4{};
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QFrame* Frame1 = nullptr;
  QFrame* Frame2 = nullptr;
  QComboBox* ComDevies = nullptr;
  QComboBox* ComSounds = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QScrollBar* HScroll2 = nullptr;
  std::array<PianoKey*, Piano::KeyCount> Picture1{};
  NoSoundNotice* noSound = nullptr;
  QTimer Timer1;
  QTimer Timer2;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  Form5(const platform::ProgramFolder& folder, platform::Dialogs& dialogs,
        std::unique_ptr<MidiSystem> own, MidiSystem* system, QWidget* parent);
  void buildControls();
  void setUpWindow();
  void buildTitleAndButtons();
  void buildDeviceFrame();  // 设备 and 乐器
  void buildSettingsFrame();  // 音调 and 音量
  void buildKeyboard();  // the damper strip and the keys
  void Form_Load();
  void Form_Unload();
  void midiFailed(const MidiFailure& failure);

  const platform::ProgramFolder& folder_;
  platform::Dialogs& dialogs_;
  std::unique_ptr<MidiSystem> ownSystem_;
  MidiOut midi_;
  Piano piano_;
  SongPlayer song_;
  std::function<void()> endProgram_;
  std::function<bool()> leftButtonDown_;
  bool inSongStep_ = false;
  bool unloaded_ = false;
  bool centred_ = false;
};

}  // namespace tavimo::piano
