/*
 * Builds the piano window and turns its events into calls on the Piano, the MidiOut and the
 * SongPlayer. The constructor makes the controls first and then runs Form_Load(), which opens the
 * first device, loads the instrument names and starts the song. Choices made by the program go
 * through the same handlers as the user's. Timer1 keeps telling the piano whether the left button
 * is up, while Timer2 plays the song one step per tick. MIDI failures come back through
 * midiFailed(), and closing the window stops the timers, closes the device and ends the program,
 * in that order.
 */
#include "Form5.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "ComboDeviceList.h"
#include "KeyLayout.h"
#include "LinuxMidiSystem.h"
#include "NoSoundNotice.h"
#include "PianoIcon.h"
#include "PianoKey.h"
#include "PianoSettings.h"
#include "TextLines.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Layout.h"
#include "platform/Numbers.h"
#include "platform/ProgramFolder.h"

using namespace tavimo::platform;

namespace tavimo::piano {

namespace {

// The window's colours and rounded controls.
const char* const PianoStyle =
    "QFrame#Frame1, QFrame#Frame2 { background: rgb(0, 0, 192);"
    "  border: 1px solid rgb(96, 96, 230); border-radius: 5px; }"
    "QComboBox { background: rgb(128, 128, 255); color: white; border: 1px solid white;"
    "  border-radius: 3px; padding-left: 4px; combobox-popup: 0; }"
    "QComboBox::drop-down { width: 16px; background: rgb(96, 96, 230);"
    "  border-left: 1px solid white; }"
    "QComboBox::down-arrow { image: url(:/piano/images/down.png); }"
    "QComboBox QAbstractItemView { background: rgb(128, 128, 255); color: white;"
    "  selection-background-color: rgb(255, 200, 60); selection-color: rgb(0, 0, 128); }"
    "QPushButton { border-radius: 6px; }"
    "QPushButton#Command2 { background: rgb(255, 208, 64); color: rgb(0, 0, 128);"
    "  border: 1px solid rgb(255, 240, 170); }"
    "QPushButton#Command2:pressed { background: rgb(255, 176, 32); }"
    "QPushButton#Command2:disabled { background: rgb(150, 150, 210); color: rgb(225, 225, 255);"
    "  border: 1px solid rgb(170, 170, 230); }"
    "QPushButton#Command1 { background: rgb(255, 110, 120); color: white;"
    "  border: 1px solid rgb(255, 190, 195); }"
    "QPushButton#Command1:pressed { background: rgb(230, 80, 90); }"
    "QScrollBar:horizontal { background: rgb(205, 205, 255); margin: 0 15px;"
    "  border: 1px solid white; border-radius: 3px; }"
    "QScrollBar::handle:horizontal { background: rgb(255, 208, 64); min-width: 14px;"
    "  border: 1px solid rgb(255, 240, 170); border-radius: 3px; }"
    "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 14px;"
    "  background: rgb(128, 128, 255); border: 1px solid white; border-radius: 3px;"
    "  subcontrol-origin: margin; }"
    "QScrollBar::add-line:horizontal { subcontrol-position: right; }"
    "QScrollBar::sub-line:horizontal { subcontrol-position: left; }"
    "QScrollBar::add-line:horizontal:pressed, QScrollBar::sub-line:horizontal:pressed {"
    "  background: rgb(255, 176, 32); }"
    "QScrollBar::right-arrow:horizontal { image: url(:/piano/images/right.png); }"
    "QScrollBar::left-arrow:horizontal { image: url(:/piano/images/left.png); }"
    "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"
    "QLabel#Label2 { background: white; color: black; border: 1px solid rgb(40, 40, 40); }";

const QColor FormBlue(0, 0, 192);
const QColor StripBlue(0, 0, 128);
const QColor Lilac(128, 128, 255);

// Program numbers are positions in the list and must stay within 0 ... 127.
constexpr int MaxInstruments = 128;
// Counted from 0, so the list needs at least ten names before the song can choose it.
constexpr int SongInstrument = 9;

std::unique_ptr<MidiSystem> machineMidi(const ProgramFolder& folder) {
  return std::make_unique<LinuxMidiSystem>(synthOptions(folder));
}

// A plain child label paints no background of its own; autofill makes it use the palette's Window
// colour set here.
QLabel* label(QWidget* parent, const QString& text, QColor background, QColor color) {
  auto* l = new QLabel(text, parent);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, color);
  l->setPalette(p);
  return l;
}

}  // namespace

Form5::Form5(const ProgramFolder& folder, Dialogs& dialogs, QWidget* parent)
    : Form5(folder, dialogs, machineMidi(folder), nullptr, parent) {}

Form5::Form5(const ProgramFolder& folder, Dialogs& dialogs, MidiSystem& system, QWidget* parent)
    : Form5(folder, dialogs, nullptr, &system, parent) {}

// The public constructors pass either own or system and leave the other null. ownSystem_ is
// declared before midi_, so it is already set when midi_'s initializer dereferences it, and it is
// destroyed after midi_.
Form5::Form5(const ProgramFolder& folder, Dialogs& dialogs, std::unique_ptr<MidiSystem> own,
             MidiSystem* system, QWidget* parent)
    : QWidget(parent, Qt::Window),
      folder_(folder),
      dialogs_(dialogs),
      ownSystem_(std::move(own)),
      midi_(system ? *system : *ownSystem_, [this](const MidiFailure& f) { midiFailed(f); }),
      piano_(midi_),
      endProgram_([] { QCoreApplication::exit(0); }),
      leftButtonDown_([] { return bool(QGuiApplication::mouseButtons() & Qt::LeftButton); }) {
  buildControls();
  // Lights the key with the reported index and darkens the others; a number that matches no key
  // darkens them all.
  piano_.setSoundingChanged([this](int key) {
    for (PianoKey* k : Picture1) k->setLit(k->index() == key);
  });
  connect(&Timer1, &QTimer::timeout, this, &Form5::Timer1_Timer);
  Timer1.start(100);
  Timer2.setInterval(150);
  connect(&Timer2, &QTimer::timeout, this, &Form5::Timer2_Timer);
  // Comes last because it runs the handlers, which use the controls, the piano and the notice made
  // above.
  Form_Load();
}

Form5::~Form5() {
  Timer1.stop();
  Timer2.stop();
  // A window closed without its unload (never shown, or the program ending) still lets go.
  midi_.PreferUnbrokenSound(false);
  if (!unloaded_) midi_.CloseDevice();
}

void Form5::buildControls() {
  setUpWindow();
  buildTitleAndButtons();
  buildDeviceFrame();
  buildSettingsFrame();
  buildKeyboard();
  // Many rules find their control by object name, such as #Command2, so the sheet is applied after
  // the names are given.
  setStyleSheet(PianoStyle);
}

void Form5::setUpWindow() {
  setWindowTitle("Roze33");
  // CustomizeWindowHint turns off the default title bar hints, so only the ones named here appear;
  // there is no maximize button on this window of fixed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(pianoIcon());
  setFixedSize(twips(9345), twips(2445));
  setFont(windowsFont("宋体", 9));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, FormBlue);
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
}

void Form5::buildTitleAndButtons() {
  Label3 = new QLabel("快乐小钢琴", this);
  place(Label3, 540, 60, 2655, 315);
  Label3->setFont(windowsFont("黑体", 18, true));
  Label3->setStyleSheet("color: rgb(128, 128, 255); background: transparent;");

  Command2 = new QPushButton("演奏家Qorn", this);
  place(Command2, 4440, 180, 1455, 255);
  Command2->setObjectName("Command2");
  connect(Command2, &QPushButton::clicked, this, &Form5::StartSong);
  Command1 = new QPushButton("Power", this);
  place(Command1, 5940, 180, 735, 255);
  Command1->setObjectName("Command1");
  connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
  noSound = new NoSoundNotice(this);
  place(noSound, 3300, 180, 1050, 255);
}

void Form5::buildDeviceFrame() {
  Frame1 = new QFrame(this);
  Frame1->setObjectName("Frame1");
  place(Frame1, 240, 420, 6435, 555);
  Label4[0] = label(Frame1, "设备∶", FormBlue, Qt::white);
  place(Label4[0], 120, 240, 915, 255);
  ComDevies = new QComboBox(Frame1);
  place(ComDevies, 660, 180, 2835, 300);
  connect(ComDevies, &QComboBox::activated, this, &Form5::ComDevies_Click);
  Label4[1] = label(Frame1, "乐器∶", FormBlue, Qt::white);
  place(Label4[1], 3960, 240, 915, 255);
  ComSounds = new QComboBox(Frame1);
  place(ComSounds, 4500, 180, 1815, 300);
  // Some styles ignore this limit and show the list as one tall popup; "combobox-popup: 0" in
  // PianoStyle makes it count.
  ComSounds->setMaxVisibleItems(16);
  connect(ComSounds, &QComboBox::activated, this, &Form5::ComSounds_Click);
}

void Form5::buildSettingsFrame() {
  Frame2 = new QFrame(this);
  Frame2->setObjectName("Frame2");
  place(Frame2, 6780, 120, 2355, 855);
  Label7 = label(Frame2, "音调∶", FormBlue, Qt::white);
  place(Label7, 120, 240, 915, 195);
  HScroll1 = new QScrollBar(Qt::Horizontal, Frame2);
  place(HScroll1, 660, 180, 1035, 255);
  // The value becomes the piano's base note. At the top, 63 plus the last key's index of 64 is
  // 127, the highest MIDI note number.
  HScroll1->setRange(0, 63);
  Label2 = label(Frame2, "", Qt::white, Qt::black);
  place(Label2, 1800, 180, 375, 255);
  Label2->setObjectName("Label2");
  Label2->setAlignment(Qt::AlignCenter);
  Label5 = label(Frame2, "音量∶", FormBlue, Qt::white);
  place(Label5, 120, 540, 675, 195);
  HScroll2 = new QScrollBar(Qt::Horizontal, Frame2);
  place(HScroll2, 660, 540, 1575, 255);
  HScroll2->setRange(0, 127);
  for (QScrollBar* s : {HScroll1, HScroll2}) {
    s->setSingleStep(1);
    s->setPageStep(1);
    // The value counts once the thumb is let go, not on every pixel of a drag.
    s->setTracking(false);
  }
  connect(HScroll1, &QScrollBar::valueChanged, this, &Form5::HScroll1_Change);
  connect(HScroll2, &QScrollBar::valueChanged, this, &Form5::HScroll2_Change);
}

void Form5::buildKeyboard() {
  Label1 = label(this, "消音板", StripBlue, Qt::white);
  place(Label1, 240, 1020, 8895, 315);
  Label1->setAlignment(Qt::AlignCenter);
  // Tracking delivers moves with no button held, so merely passing over the strip silences the
  // piano. The moves arrive through eventFilter().
  Label1->setMouseTracking(true);
  Label1->installEventFilter(this);

  for (int i = 0; i < Piano::KeyCount; ++i) {
    auto* key = new PianoKey(i, Piano::isBlack(i), this);
    const QRect t = keylayout::keyTwips(i);
    place(key, t.left(), t.top(), t.width(), t.height());
    // While a button is held, Qt keeps sending the moves to the widget where it was pressed. The
    // key therefore reports a global position, and the window looks up which key lies there now;
    // off the keys keyAt() gives -1 and nothing new is played.
    connect(key, &PianoKey::dragOver, this, [this](QPoint global) {
      const int k = keyAt(mapFromGlobal(global));
      if (k >= 0) Picture1_DragOver(k);
    });
    Picture1[size_t(i)] = key;
  }
  // Black keys lie above the white ones and take the pointer where they overlap.
  for (PianoKey* key : Picture1)
    if (key->isBlack()) key->raise();
}

// LoadInstruments() ends by starting the song, which sets the pitch to 32. The 36 set afterwards
// replaces it, so the song begun at opening starts from 36, while one begun with the button starts
// from 32.
void Form5::Form_Load() {
  ComboDeviceList list(*ComDevies);
  midi_.FillDeviceList(list);
  if (ComDevies->count() > 0) {
    selectDevice(0);
  } else {
    noSound->setReason("没有可用的 MIDI 输出设备，钢琴弹不出声音。");
    dialogs_.message(this, "没有可用的 MIDI 输出设备，钢琴弹不出声音。");
  }
  LoadInstruments();
  setPitch(36);
  setVolume(127);
}

// Runs its steps once, however often the window is closed; the flag also tells the destructor that
// the device has been closed. The timers stop first, so no song step can reach a closed device,
// and ending the program comes last.
void Form5::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Timer1.stop();
  Timer2.stop();
  midi_.PreferUnbrokenSound(false);
  midi_.CloseDevice();
  endProgram_();
}

void Form5::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

void Form5::showEvent(QShowEvent* e) {
  // Only the first showing centres the window; later ones leave it where the user has moved it.
  if (!centred_) {
    centred_ = true;
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  }
  QWidget::showEvent(e);
}

void Form5::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(Lilac, 1));
  const auto line = [&p](int x1, int y1, int x2, int y2) {
    p.drawLine(twips(x1), twips(y1), twips(x2), twips(y2));
  };
  line(60, 1320, 9300, 1320);  // Line1
  line(60, 1320, 60, 2280);    // Line3
  line(9300, 1320, 9300, 2280);  // Line2
}

bool Form5::eventFilter(QObject* watched, QEvent* e) {
  // Only watches: the event is passed on, so the label still handles it as usual.
  if (watched == Label1 && e->type() == QEvent::MouseMove) Label1_MouseMove();
  return QWidget::eventFilter(watched, e);
}

int Form5::keyAt(QPoint windowPos) const {
  // childAt() answers the topmost child, so a raised black key wins over the white one beneath it.
  // Any other control, or no control at all, fails the cast and gives -1.
  auto* key = qobject_cast<PianoKey*>(childAt(windowPos));
  return key ? key->index() : -1;
}

// setCurrentIndex() does not emit activated, which is reserved for the user's choices, so the
// handler is called here. It runs even if the entry was already current, which is how StartSong()
// gets the device opened again.
void Form5::selectDevice(int entry) {
  ComDevies->setCurrentIndex(entry);
  ComDevies_Click();
}

void Form5::selectInstrument(int entry) {
  ComSounds->setCurrentIndex(entry);
  ComSounds_Click();
}

// The scroll bar holds the value within its range and emits valueChanged only when it differs from
// the present one. Setting 36 twice therefore runs HScroll1_Change() once.
void Form5::setPitch(int value) { HScroll1->setValue(value); }
void Form5::setVolume(int value) { HScroll2->setValue(value); }

void Form5::ComDevies_Click() {
  const int entry = ComDevies->currentIndex();
  if (entry < 0) return;
  // The device number is the integer attached to the entry, which need not equal the entry's
  // position in the list.
  midi_.OpenDevice(int16_t(ComDevies->itemData(entry).toInt()));
  // Clears the notice only after success; the reason for a failed open is set in midiFailed().
  if (hasSound()) noSound->setReason({});
}

// A failed open is told twice, in a box and in the lasting notice; other failures get the box
// alone.
void Form5::midiFailed(const MidiFailure& failure) {
  // With no device open every message fails alike: the failed open was told once, and the
  // notice in the window says the rest.
  if (failure.call == MidiFailure::Send && !hasSound()) return;
  const QString text = QString::fromStdString(failure.text);
  if (failure.call == MidiFailure::Open) noSound->setReason(text);
  dialogs_.message(this, text);
}

void Form5::ComSounds_Click() {
  const int entry = ComSounds->currentIndex();
  if (entry < 0) return;
  // The entry's position is itself the program number, so the order of lines in genmidi.txt
  // decides which name stands for which sound.
  midi_.ProgramChange(0, 0, int16_t(entry));
}

void Form5::HScroll1_Change() {
  piano_.BaseNote = int16_t(HScroll1->value());
  // Only the place within the octave is shown: 36 and 48 both give 0 and so the same name, while
  // 32 gives 8.
  Label2->setText(QString::fromStdString(Piano::NoteName(piano_.BaseNote % 12)));
}

void Form5::HScroll2_Change() { piano_.Volume = int16_t(HScroll2->value()); }

void Form5::Picture1_DragOver(int index) { piano_.PlayKey(index); }

void Form5::Label1_MouseMove() { piano_.SilenceAll(); }

void Form5::Command1_Click() { close(); }

void Form5::Timer1_Timer() {
  // Polled every 100 ms, so a release is noticed wherever the pointer is, but up to about a tenth
  // of a second late.
  piano_.MouseReleased = leftButtonDown_() ? num::False : num::True;
}

// Takes one name from each line and ignores lines after the 128th. A missing file leaves the list
// empty, yet the song is still started, with no instrument chosen.
void Form5::LoadInstruments() {
  ComSounds->clear();
  const auto names = readTextLines(folder_.file("genmidi.txt"));
  if (!names)
    dialogs_.message(this, "找不到乐器名称文件 genmidi.txt，乐器列表是空的。");
  else
    for (size_t i = 0; i < names->size() && i < MaxInstruments; ++i)
      ComSounds->addItem(QString::fromStdString((*names)[i]));
  if (ComSounds->count() > 0) selectInstrument(0);
  StartSong();
}

// Both checks come before anything is changed, so a refused start leaves device, instrument, pitch
// and button as they were.
void Form5::StartSong() {
  // Without sound the song would only be a stream of failing notes; a device chosen in the
  // list brings it back.
  if (!hasSound()) return;
  if (!song_.open(folder_.file("haap.txt"))) {
    dialogs_.message(this, "找不到乐曲文件 haap.txt，不能演奏。");
    return;
  }
  // Before the device opens again, so its sound starts with the buffer a song wants.
  midi_.PreferUnbrokenSound(true);
  // The song plays on the first device of the list, even if the user had chosen another. The
  // instrument follows the device, so that its program change goes to the one just opened.
  if (ComDevies->count() > 0) selectDevice(0);
  // With fewer names the song keeps the instrument that is chosen.
  if (ComSounds->count() > SongInstrument) selectInstrument(SongInstrument);
  setPitch(32);
  Timer2.start();
  // Stays disabled until Timer2_Timer() sees the song end, so the button cannot restart a song
  // that is playing.
  Command2->setEnabled(false);
}

// Ticks that arrive during an open box are dropped without a step, so the song pauses there and
// loses no notes.
void Form5::Timer2_Timer() {
  // A step waits while an error box of the last one is open, instead of piling boxes up.
  if (inSongStep_) return;
  inSongStep_ = true;
  // A false answer means the song is over: the timer stops, the button works again, remaining
  // notes are silenced and the long buffer is given up, so that played keys respond quickly again.
  if (!song_.step(piano_)) {
    Timer2.stop();
    Command2->setEnabled(true);
    piano_.SilenceAll();
    midi_.PreferUnbrokenSound(false);
  }
  inSongStep_ = false;
}

}  // namespace tavimo::piano
