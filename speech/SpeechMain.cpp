/*
 * Builds the trainer's window in code and ties together the voice, the button and flag rules in
 * trainer_, and the mouth animation in mouth_. Speak, Stop and the flag boxes go to trainer_,
 * while the show and choose functions near the end let the rules change the controls. Voice
 * signals arrive in the on... handlers, which log them, select the spoken word, move the mouth or
 * inform trainer_. The constructor makes controls, menus and mouth before Form_Load creates the
 * voice and fills the lists, because Form_Load uses all of them.
 */
#include "SpeechMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>

#include "FileDialogs.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Layout.h"
#include "platform/ProgramFolder.h"
#include "speech/engine/AudioFormatType.h"
#include "speech/engine/EspeakVoice.h"
#include "speech/engine/TextDecoding.h"
#include "speech/mouth/MouthAnimation.h"

using namespace tavimo::platform;

namespace tavimo::speech {

// Outlives the single window: the destructor stores the mouth's counter here and the next
// constructor hands it on, so a reopened window continues the count.
int SpeechMain::PictureCounter = 0;

namespace {

const QString InitialText = QStringLiteral("Enter text you wish spoken here.");
const QString NoOutput = QStringLiteral("No audio ouput object available");
const QString HighlightFailed = QStringLiteral(
    "Failed to high light words. This may be caused by too many charaters in the main text box.");
// Holds two pairs, so a filterIndex of 2 in the menu handlers preselects the *.wav entry.
const QString WaveFilter = QStringLiteral("All Files (*.*)|*.*|Wave Files ") + QStringLiteral("(*.wav)|*.wav");
const QString TextFilter =
    QStringLiteral("All Files (*.*)|*.*|Text, XML Files ") + QStringLiteral("(*.txt;*.xml)|*.txt;*.xml");

// The closing slash matters because a folder of this kind is extended by plain concatenation, as
// GetDirectory does with the voice's install folder.
QString defaultInstallFolder(const ProgramFolder& folder) {
  return QString::fromStdString(folder.resolve("texts").string()) + '/';
}

QFont boldFont() { return windowsFont(QStringLiteral("MS Sans Serif"), 8.25, true); }

// For the voice list and index 3 this reads "Invalid property value: the voice list has no entry
// 3."
VoiceStatus selectionFails(const QString& list, int index) {
  return VoiceStatus::failure(QStringLiteral("Invalid property value: the %1 list has no entry %2.").arg(list).arg(index));
}

// Coordinates here and in the helpers below are left, top, width and height on the scale of the
// 8025 by 6600 client area. The object name lets findChild locate the control.
QLabel* label(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h) {
  auto* lb = new QLabel(text, parent);
  lb->setObjectName(name);
  lb->setFont(boldFont());
  lb->setWordWrap(true);
  lb->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  place(lb, l, t, w, h);
  return lb;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h, bool bold) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  if (bold) b->setFont(boldFont());
  place(b, l, t, w, h);
  return b;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h) {
  auto* c = new QCheckBox(text, parent);
  c->setObjectName(name);
  place(c, l, t, w, h);
  return c;
}

QComboBox* combo(QWidget* parent, const char* name, int l, int t, int w, int h) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(false);
  place(c, l, t, w, h);
  return c;
}

QSlider* slider(QWidget* parent, const char* name, int min, int max, int page, const QString& tip, int l, int t, int w,
                int h) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setObjectName(name);
  s->setRange(min, max);
  s->setSingleStep(1);
  s->setPageStep(page);
  s->setTickPosition(QSlider::TicksBelow);
  // The rate slider spans exactly 20, so it gets a tick at every value; the volume slider spans
  // 100 and gets one at every tenth.
  s->setTickInterval(max - min > 20 ? 10 : 1);
  s->setToolTip(tip);
  place(s, l, t, w, h);
  return s;
}

}  // namespace

// Passes an empty SpeechPlatform, so the main constructor falls back to the real dialogs, voice
// and program exit.
SpeechMain::SpeechMain(const ProgramFolder& folder, Dialogs& dialogs, QWidget* parent)
    : SpeechMain(folder, dialogs, SpeechPlatform{}, parent) {}

SpeechMain::SpeechMain(const ProgramFolder& folder, Dialogs& dialogs, SpeechPlatform platform,
                       QWidget* parent)
    : QMainWindow(parent), folder_(folder), dialogs_(dialogs), platform_(std::move(platform)) {
  // Closing deletes the window, so it must be created with new and not be owned by a smart
  // pointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("学习说话"));
  setFont(windowsFont(QStringLiteral("MS Sans Serif"), 8.25));
  setWindowIcon(QIcon(QStringLiteral(":/speech/trainer-icon.png")));
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // files_ is a plain pointer in both cases. ownFileDialogs_ keeps the built-in dialogs alive,
  // while dialogs passed in belong to the caller and must outlive the window.
  if (!platform_.fileDialogs) ownFileDialogs_ = std::make_unique<QtFileDialogs>();
  files_ = platform_.fileDialogs ? platform_.fileDialogs : ownFileDialogs_.get();
  if (!platform_.endProgram) platform_.endProgram = [] { QCoreApplication::exit(0); };

  buildControls();
  buildMenus();
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
  // Needs VisemePicture, so it comes after buildControls; Form_Load in turn needs mouth_ to load
  // the pictures.
  mouth_ = std::make_unique<MouthAnimation>(VisemePicture, dialogs_, this);
  mouth_->setPictureCounter(PictureCounter);
  move(twips(3345), twips(3645));
  // The result is not used here, since a failed start has already set failed_, which setVisible
  // checks.
  Form_Load();
}

SpeechMain::~SpeechMain() { PictureCounter = mouth_->PictureCounter(); }

void SpeechMain::setVisible(bool visible) {
  // A caller may still show the window after a failed start; the request is ignored, because there
  // is no voice behind the controls.
  if (visible && failed_) return;
  // The position is corrected just when the window goes from hidden to visible, so a repeated show
  // does not move it.
  if (visible && !isVisible()) keepOnScreen(this);
  QMainWindow::setVisible(visible);
}

void SpeechMain::buildControls() {
  auto* client = new QWidget(this);
  client->setFixedSize(twips(8025), twips(6600));
  setCentralWidget(client);
  // Created back to front, which is also the order Tab follows.
  buildLabelsAndLog(client);
  buildFlagBoxes(client);
  buildTextAndButtons(client);
  buildSettings(client);
  buildHiddenControls(client);
  buildFrontControls(client);
  stackControls();
  connectControls();
}

void SpeechMain::buildLabelsAndLog(QWidget* client) {
  // Labels are painted on the window, behind every control: created first.
  label(client, "Label2", QStringLiteral("Voice"), 120, 2505, 495, 255);
  label(client, "Label3", QStringLiteral("Rate"), 120, 2925, 735, 255);
  label(client, "Label4", QStringLiteral("Volume"), 120, 3330, 735, 255);
  label(client, "Label5", QStringLiteral("Format"), 120, 3735, 615, 255);
  label(client, "Label1", QStringLiteral("Audio Output"), 120, 4095, 615, 375);

  DebugTxtBox = new QPlainTextEdit(client);
  DebugTxtBox->setObjectName("DebugTxtBox");
  DebugTxtBox->setReadOnly(true);
  DebugTxtBox->setLineWrapMode(QPlainTextEdit::NoWrap);
  DebugTxtBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  DebugTxtBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  {
    QPalette p = DebugTxtBox->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));  // the system's scroll-bar colour
    DebugTxtBox->setPalette(p);
  }
  place(DebugTxtBox, 120, 4600, 7815, 1920);
}

void SpeechMain::buildFlagBoxes(QWidget* client) {
  Frame1 = new QGroupBox(QStringLiteral("Speak Flags"), client);
  Frame1->setObjectName("Frame1");
  place(Frame1, 4320, 2400, 3615, 1575);
  // This box is a child of the frame, so its position counts from the frame's corner. The other
  // flag boxes are children of the client area and merely lie over the frame, which is why
  // stackControls has to raise them.
  chkSpFlagIsXML = check(Frame1, "chkSpFlagIsXML", QStringLiteral("IsXML"), 240, 360, 855, 255);

  chkSpFlagAync = check(client, "chkSpFlagAync", QStringLiteral("FlagsAsync"), 6120, 2760, 1575, 255);
  chkSpFlagPurgeBeforeSpeak =
      check(client, "chkSpFlagPurgeBeforeSpeak", QStringLiteral("PurgeBeforeSpeak"), 6120, 3120, 1695, 255);
  chkSpFlagNLPSpeakPunc = check(client, "chkSpFlagNLPSpeakPunc", QStringLiteral("NLPSpeakPunc"), 6120, 3480, 1575, 255);
  chkSpFlagPersistXML = check(client, "chkSpFlagPersistXML", QStringLiteral("PersistXML"), 4560, 3120, 1215, 255);
  chkSpFlagIsFilename = check(client, "chkSpFlagIsFilename", QStringLiteral("IsFilename"), 4560, 3480, 1215, 255);
  chkShowEvents = check(client, "chkShowEvents", QStringLiteral("Show Events"), 4560, 4200, 1335, 195);
  // The defaults agree with the flags 11.
  chkSpFlagAync->setChecked(true);
  // These are set before connectControls runs, so trainer_ is not told of changes while the window
  // is still being built.
  chkSpFlagPurgeBeforeSpeak->setChecked(true);
  chkSpFlagIsXML->setChecked(true);
}

void SpeechMain::buildTextAndButtons(QWidget* client) {
  VisemePicture = new QLabel(client);
  VisemePicture->setObjectName("VisemePicture");
  VisemePicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  VisemePicture->setFrameShape(QFrame::Box);
  VisemePicture->setFrameShadow(QFrame::Sunken);
  VisemePicture->setAutoFillBackground(true);
  place(VisemePicture, 120, 60, 1700, 2175);

  MainTxtBox = new QPlainTextEdit(InitialText, client);
  MainTxtBox->setObjectName("MainTxtBox");
  MainTxtBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  {
    // The spoken word stays visible as selected text while the focus is elsewhere.
    QPalette p = MainTxtBox->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    MainTxtBox->setPalette(p);
  }
  MainTxtBox->setTabChangesFocus(true);  // Tab reaches the controls the photograph covers
  place(MainTxtBox, 1900, 60, 4575, 1935);

  SpeakBtn = button(client, "SpeakBtn", QStringLiteral("Speak"), 6840, 60, 1125, 350, true);
  StopBtn = button(client, "StopBtn", QStringLiteral("Stop"), 6840, 500, 1125, 350, true);
  StopBtn->setEnabled(false);
  PauseBtn = button(client, "PauseBtn", QStringLiteral("Pause"), 6840, 940, 1125, 350, false);
  PauseBtn->setEnabled(false);
  // Hidden, yet still enabled, disabled and captioned by showButtons; its text is also what
  // pauseCaption returns.
  PauseBtn->hide();
  SkipBtn = button(client, "SkipBtn", QStringLiteral("Skip"), 6840, 1380, 500, 350, false);
  SkipBtn->hide();
  SkipTxtBox = new QLineEdit(QStringLiteral("0"), client);
  SkipTxtBox->setObjectName("SkipTxtBox");
  place(SkipTxtBox, 7320, 1380, 400, 350);
  UpDown1 = new QLabel(client);
  UpDown1->setObjectName("UpDown1");
  place(UpDown1, 7725, 1380, 240, 350);
  ResetBtn = button(client, "ResetBtn", QStringLiteral("Reset"), 6840, 1820, 1125, 350, false);
  ResetBtn->hide();
}

void SpeechMain::buildSettings(QWidget* client) {
  VoiceCB = combo(client, "VoiceCB", 840, 2475, 3300, 315);
  RateSldr = slider(client, "RateSldr", -10, 10, 1, QStringLiteral("Changes voice playback rate"), 840, 2895, 3300, 315);
  VolumeSldr = slider(client, "VolumeSldr", 0, 100, 5, QStringLiteral("Changes voice playback volume"), 840, 3300, 3300, 315);
  FormatCB = combo(client, "FormatCB", 840, 3705, 3300, 315);
  AudioOutputCB = combo(client, "AudioOutputCB", 840, 4125, 3300, 315);
}

void SpeechMain::buildHiddenControls(QWidget* client) {
  // These buttons start at 8040 or further right, outside the client area's width of 8025, and are
  // hidden as well. Their clicks are connected all the same, so code can still trigger them.
  Command1 = button(client, "Command1", QStringLiteral("Command1"), 8040, 3600, 975, 375, false);
  Command2 = button(client, "Command2", QStringLiteral("Command2"), 8280, 720, 1335, 495, false);
  Command3 = button(client, "Command3", QStringLiteral("正确用法"), 8280, 2160, 1215, 375, false);
  Command4 = button(client, "Command4", QStringLiteral("Command4"), 8280, 2640, 1215, 375, false);
  Command5 = button(client, "Command5", QStringLiteral("Command5"), 8280, 3120, 1215, 255, false);
  Text1 = new QLineEdit(QStringLiteral("Text1"), client);
  Text1->setObjectName("Text1");
  place(Text1, 8280, 4200, 1455, 855);
  // The list type is spelled out because the compiler cannot deduce one common type from button
  // and line edit pointers.
  for (QWidget* hidden : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4, Command5, Text1})
    hidden->hide();
}

void SpeechMain::buildFrontControls(QWidget* client) {
  // The photograph, stored with the window, drawn from its top-left corner and cut off by the box.
  Picture1 = new QLabel(client);
  Picture1->setObjectName("Picture1");
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The size is in logical pixels; passing the device pixel ratio asks for a pixmap with enough
  // detail for a scaled screen.
  Picture1->setPixmap(QIcon(QStringLiteral(":/speech/picture1.png")).pixmap(QSize(512, 384), devicePixelRatioF()));
  Picture1->setFrameShape(QFrame::Box);
  Picture1->setFrameShadow(QFrame::Sunken);
  place(Picture1, 4200, 2040, 2175, 2775);

  // Overlaps the place of the hidden PauseBtn and is raised last, so showing PauseBtn would leave
  // it partly covered.
  Command6 = button(client, "Command6", QStringLiteral("Command6"), 6600, 960, 975, 375, false);
}

void SpeechMain::stackControls() {
  // Stacking, back to front: the log and the frame, the check boxes, the photograph, Command6.
  DebugTxtBox->raise();
  Frame1->raise();
  // Must follow the raising of Frame1, since the frame is a sibling of these boxes and would
  // otherwise be drawn over them.
  for (QCheckBox* c : {chkSpFlagAync, chkSpFlagPurgeBeforeSpeak, chkSpFlagNLPSpeakPunc, chkSpFlagPersistXML,
                       chkSpFlagIsFilename, chkShowEvents})
    c->raise();
  Picture1->raise();
  Command6->raise();
}

void SpeechMain::connectControls() {
  connect(SpeakBtn, &QPushButton::clicked, this, [this] { trainer_.speak(); });
  connect(StopBtn, &QPushButton::clicked, this, [this] { trainer_.stop(); });
  connect(PauseBtn, &QPushButton::clicked, this, [this] { trainer_.pauseOrResume(); });
  connect(SkipBtn, &QPushButton::clicked, this, [this] { trainer_.skip(SkipTxtBox->text()); });
  connect(ResetBtn, &QPushButton::clicked, this, [this] { trainer_.ResetToDefaults(); });
  connect(Command6, &QPushButton::clicked, this, &SpeechMain::Command6_Click);
  connect(Command1, &QPushButton::clicked, this, &SpeechMain::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, [this] { mouth_->command2(); });
  connect(Command3, &QPushButton::clicked, this, [this] { mouth_->command3(); });
  connect(Command4, &QPushButton::clicked, this, [this] { mouth_->command4(); });
  connect(Command5, &QPushButton::clicked, this, [this] { mouth_->command5(); });
  // activated fires when the user picks an entry, not on setCurrentIndex. Code that changes a list
  // therefore has to call the handler itself, as selectVoice, chooseFormat and chooseAudioOutput
  // do.
  connect(VoiceCB, &QComboBox::activated, this, [this] {
    // A voice the engine refuses is reported; the earlier voice goes on speaking.
    if (VoiceStatus s = VoiceCB_Click(); !s.ok()) AppendDebugLine(QStringLiteral("Set voice error: "), s.error);
  });
  connect(AudioOutputCB, &QComboBox::activated, this, &SpeechMain::AudioOutputCB_Click);
  connect(FormatCB, &QComboBox::activated, this, &SpeechMain::FormatCB_Click);
  // valueChanged, unlike activated, also fires when the program sets a value. Code that only wants
  // to show a value has to block the slider's signals.
  connect(RateSldr, &QSlider::valueChanged, this, &SpeechMain::RateSldr_Scroll);
  connect(VolumeSldr, &QSlider::valueChanged, this, &SpeechMain::VolumeSldr_Scroll);
  // A check box's handler runs whenever its value changes, by the user or by the program.
  using Box = SpeechTrainer::FlagBox;
  const std::pair<QCheckBox*, Box> flagBoxes[] = {
      {chkSpFlagAync, Box::Async},           {chkSpFlagPurgeBeforeSpeak, Box::PurgeBeforeSpeak},
      {chkSpFlagIsFilename, Box::IsFilename}, {chkSpFlagPersistXML, Box::PersistXML},
      {chkSpFlagNLPSpeakPunc, Box::NLPSpeakPunc}, {chkSpFlagIsXML, Box::IsXML}};
  // The lambda copies the pointer and the flag, because the array is gone once this function
  // returns.
  for (const auto& [check, flag] : flagBoxes)
    connect(check, &QCheckBox::stateChanged, this,
            [this, check, flag] { trainer_.flagBoxChanged(flag, check->checkState()); });
}

void SpeechMain::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
  // The actions are kept as members because showButtons turns the three file commands on and off.
  menuFileOpenText = file->addAction(QStringLiteral("Open Text File"), QKeySequence(Qt::CTRL | Qt::Key_O),
                                     this, &SpeechMain::menuFileOpenText_Click);
  menuFileSpeakWave = file->addAction(QStringLiteral("Speak Wave File"), QKeySequence(Qt::CTRL | Qt::Key_W),
                                      this, &SpeechMain::menuFileSpeakWave_Click);
  menuFileSaveToWave = file->addAction(QStringLiteral("Save To Wave File"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                       this, &SpeechMain::menuFileSaveToWave_Click);
  file->addSeparator();
  menuFileExit = file->addAction(QStringLiteral("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                                 &SpeechMain::menuFileExit_Click);
  QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
  menuAbout = help->addAction(QStringLiteral("About"), this, &SpeechMain::menuAbout_Click);
  menuFileOpenText->setObjectName("menuFileOpenText");
  menuFileSpeakWave->setObjectName("menuFileSpeakWave");
  menuFileSaveToWave->setObjectName("menuFileSaveToWave");
  menuFileExit->setObjectName("menuFileExit");
  menuAbout->setObjectName("menuAbout");
}

// Runs in Form_Load before the voice is given to trainer_, so the handlers are in place before
// anything can be spoken. With this window as the receiver, Qt drops the connections when it is
// destroyed.
void SpeechMain::connectVoice() {
  SpeechVoice* v = Voice.get();
  connect(v, &SpeechVoice::StartStream, this, &SpeechMain::onStartStream);
  connect(v, &SpeechVoice::EndStream, this, &SpeechMain::onEndStream);
  connect(v, &SpeechVoice::VoiceChange, this, &SpeechMain::onVoiceChange);
  connect(v, &SpeechVoice::Bookmark, this, &SpeechMain::onBookmark);
  connect(v, &SpeechVoice::Word, this, &SpeechMain::onWord);
  connect(v, &SpeechVoice::Sentence, this, &SpeechMain::onSentence);
  connect(v, &SpeechVoice::Phoneme, this, &SpeechMain::onPhoneme);
  connect(v, &SpeechVoice::Viseme, this, &SpeechMain::onViseme);
  connect(v, &SpeechVoice::AudioLevel, this, &SpeechMain::onAudioLevel);
  connect(v, &SpeechVoice::EnginePrivate, this, &SpeechMain::onEnginePrivate);
  connect(v, &SpeechVoice::SpeakFailed, this, &SpeechMain::onSpeakFailed);
}

// ---- Start-up and closing -------------------------------------------------------------------

bool SpeechMain::Form_Load() {
  {
    QPalette p = VisemePicture->palette();
    p.setColor(QPalette::Window, QColor(254, 216, 25));
    VisemePicture->setPalette(p);
  }
  // A factory in platform_ replaces the real engine, which lets a caller run the window with
  // another voice. A factory that returns null ends in the start-up failure below.
  Voice = platform_.createVoice ? platform_.createVoice()
                                : std::make_unique<EspeakVoice>(defaultInstallFolder(folder_));
  if (!Voice) {
    startUpFailed(QStringLiteral("The voice cannot be created."));
    return false;
  }
  connectVoice();
  trainer_.useVoice(Voice.get());
  for (const QString& d : Voice->voiceDescriptions()) VoiceCB->addItem(d);
  // Index 3 is the fourth entry, so a voice list with fewer than four entries stops the program at
  // start-up. The list must be filled first, as selectVoice checks the index against it.
  if (VoiceStatus s = selectVoice(3); !s.ok()) {
    startUpFailed(s.error);
    return false;
  }
  FillFormatList();
  {
    // The values come from the voice itself; without the blockers the sliders would send them
    // straight back through their handlers.
    const QSignalBlocker rate(RateSldr), volume(VolumeSldr);
    RateSldr->setValue(Voice->rate());
    VolumeSldr->setValue(Voice->volume());
  }
  FormatCB->setCurrentIndex(SpeechTrainer::DefaultFormatEntry);
  FormatCB_Click();
  const QStringList outputs = Voice->audioOutputDescriptions();
  if (!outputs.isEmpty()) {
    AudioOutputCB->addItems(outputs);
  } else {
    // The placeholder takes index 0, so AudioOutputCB_Click below still asks the voice for output
    // 0. If that is refused, the error goes to the log and start-up continues.
    AudioOutputCB->addItem(NoOutput);
    AudioOutputCB->setEnabled(false);
  }
  AudioOutputCB->setCurrentIndex(0);
  AudioOutputCB_Click();
  mouth_->LoadMouthPictures();
  mouth_->showFullFace();
  trainer_.restoreDefaultFlags();
  trainer_.SetButtonStates(false, false);
  return true;
}

void SpeechMain::startUpFailed(const QString& description) {
  // Set before the message box opens, so that nothing can show the window while the box is waiting
  // for an answer.
  failed_ = true;
  dialogs_.message(this,
                   QStringLiteral("Error in initialization: \r\n\r\n") + description +
                       QStringLiteral("\r\n\r\nShutting down."),
                   QStringLiteral("Speech Trainer"));
  // The voice is released before the program is told to end, and GetDirectory therefore allows for
  // a null Voice.
  Voice.reset();
  platform_.endProgram();
}

// ---- Voice, output, format, rate, volume ----------------------------------------------------

VoiceStatus SpeechMain::selectVoice(int index) {
  // Checked before the list is touched, so a bad index leaves both the selection and the voice as
  // they were.
  if (index < 0 || index >= VoiceCB->count()) return selectionFails(QStringLiteral("voice"), index);
  VoiceCB->setCurrentIndex(index);
  return VoiceCB_Click();
}

VoiceStatus SpeechMain::VoiceCB_Click() {
  const VoiceStatus s = Voice->setVoice(VoiceCB->currentIndex());
  if (!s.ok()) return s;
  // Reads the rate back from the voice after the change, so Text1 holds the value now in force.
  Text1->setText(QString::number(Voice->rate()));
  return {};
}

// Goes back to the first voice in the list, whereas start-up selects index 3.
void SpeechMain::Command6_Click() {
  if (VoiceStatus s = selectVoice(0); !s.ok()) AppendDebugLine(QStringLiteral("Set voice error: "), s.error);
}

void SpeechMain::Command1_Click() { Text1->setText(VoiceCB->currentText()); }

void SpeechMain::AudioOutputCB_Click() {
  if (VoiceStatus s = Voice->setAudioOutput(AudioOutputCB->currentIndex()); !s.ok()) {
    AppendDebugLine(QStringLiteral("Set audio output error: "), s.error);
    return;
  }
  // The format is applied again to the new output. When the output is refused, the return above
  // skips this and the format is left alone.
  FormatCB_Click();
}

void SpeechMain::FormatCB_Click() {
  // The item's data is the format type stored by AddFormatEntry, not the row number. With nothing
  // selected the data is empty and toInt gives 0.
  if (VoiceStatus s = Voice->setFormat(FormatCB->currentData().toInt()); !s.ok())
    AppendDebugLine(QStringLiteral("Set format error: "), s.error);
}

void SpeechMain::FillFormatList() {
  // Rows follow the order of audioFormatEntries, and DefaultFormatEntry and chooseFormat count in
  // these rows, so reordering the entries changes what they select.
  for (const AudioFormatEntry& e : audioFormatEntries()) AddFormatEntry(e.name, e.type);
}

void SpeechMain::AddFormatEntry(const QString& name, int32_t format) { FormatCB->addItem(name, format); }

void SpeechMain::RateSldr_Scroll() { Voice->setRate(RateSldr->value()); }
void SpeechMain::VolumeSldr_Scroll() { Voice->setVolume(VolumeSldr->value()); }

// ---- Files and the rules' controls ------------------------------------------------------------

QString SpeechMain::GetDirectory() const {
  // A folder "C:\voice\" gives "C:/voice/samples/common". Without a voice or a folder the result
  // is empty, which leaves the starting folder to the dialog.
  const QString record = Voice ? Voice->installFolder() : QString();
  if (record.isEmpty()) return {};
  // The record ends with a separator; "samples\common" follows it directly.
  return QString(record + QStringLiteral("samples\\common")).replace('\\', '/');
}

void SpeechMain::menuFileOpenText_Click() {
  FileDialogRequest r;
  r.title = QStringLiteral("Open a Text File");
  r.initialFolder = GetDirectory();
  r.filter = TextFilter;
  // Counted from 1, so this preselects the text and XML entry rather than all files.
  r.filterIndex = 2;
  const FileChoice chosen = files_->showOpen(this, r);
  if (chosen.cancelled()) return;
  if (!chosen.error.isEmpty()) {
    AppendDebugLine(QStringLiteral("Open file: "), chosen.error);
    return;
  }
  QFile f(chosen.path);
  // The dialog has already checked the file, but it can vanish or be locked before this point, so
  // opening it may still fail.
  if (!f.open(QIODevice::ReadOnly)) {
    AppendDebugLine(QStringLiteral("Open file: "), f.errorString());
    return;
  }
  MainTxtBox->setPlainText(decodeText(f.readAll()));
}

void SpeechMain::menuFileSpeakWave_Click() {
  FileDialogRequest r;
  r.title = QStringLiteral("Speak a Wave File");
  r.filter = WaveFilter;
  r.filterIndex = 2;
  const FileChoice chosen = files_->showOpen(this, r);
  if (!chosen.cancelled() && !chosen.error.isEmpty())
    AppendDebugLine(QStringLiteral("Speak Wave Error: "), chosen.error);
  // Covers both a cancelled dialog and a reported error, since neither carries a path. The buttons
  // return to the idle state, but a pause in progress is kept.
  if (chosen.path.isEmpty()) {
    trainer_.SetButtonStates(false, trainer_.paused());
    return;
  }
  AppendDebugLine(QStringLiteral("Speak .wav file"), QString());
  // The path goes into the main box because the box's text is what gets spoken, and the IsFilename
  // flag marks it as a file name. Both must be set before speak is called. The flag stays on
  // afterwards, which also keeps HighlightText from selecting words.
  MainTxtBox->setPlainText(chosen.path);
  chkSpFlagIsFilename->setChecked(true);
  trainer_.speak();
}

void SpeechMain::menuFileSaveToWave_Click() {
  FileDialogRequest r;
  r.title = QStringLiteral("Save to a Wave File");
  r.filter = WaveFilter;
  r.filterIndex = 2;
  const FileChoice chosen = files_->showSave(this, r);
  if (chosen.cancelled()) return;
  if (!chosen.error.isEmpty()) {
    AppendDebugLine(QStringLiteral("Save to Wave file Error: "), chosen.error);
    return;
  }
  // From here on the voice writes to the file, so the paths after a successful call must restore
  // the normal output and close the file.
  if (VoiceStatus s = Voice->setOutputFile(chosen.path, FormatCB->currentData().toInt()); !s.ok()) {
    AppendDebugLine(QStringLiteral("Save to Wave file Error: "), s.error);
    return;
  }
  AppendDebugLine(QStringLiteral("Save to .wav file"), QString());
  // The flags may include Async, in which case speak returns before the sound is finished;
  // waitUntilDone keeps the file open until the stream has ended.
  VoiceStatus spoken = Voice->speak(MainTxtBox->toPlainText(), trainer_.speakFlags());
  if (spoken.ok()) Voice->waitUntilDone();
  // A stream that failed on its way into the file is this command's failure.
  if (std::optional<QString> failure = trainer_.takeStreamFailure()) spoken = VoiceStatus::failure(*failure);
  // Also after a failure the voice gets its audio output back, so speaking goes on working.
  AudioOutputCB_Click();
  // Closed after the output has been switched back, so the voice is no longer directed at the file
  // when it closes.
  Voice->closeOutputFile();
  // Reported after the clean-up above, so a failure also leaves the file closed.
  if (!spoken.ok()) {
    AppendDebugLine(QStringLiteral("Save to Wave file Error: "), spoken.error);
    return;
  }
  dialogs_.message(this, QStringLiteral("WAV file successfully written!"), QStringLiteral("File Saved"));
}

void SpeechMain::menuFileExit_Click() {
  // Deletion on close is deferred to the event loop, so this object and platform_ are still valid
  // on the next line.
  close();
  platform_.endProgram();
}

void SpeechMain::menuAbout_Click() {
  dialogs_.message(this,
                   QStringLiteral("Speech Trainer\r\n\r\n") +
                       QStringLiteral("Type a sentence, press Speak, and the microphone says it for you."),
                   QStringLiteral("About Speech Trainer"), Dialogs::Icon::Information);
}

// ---- Event log and word highlighting --------------------------------------------------------

void SpeechMain::AppendDebugLine(const QString& first, const QString& second) {
  // After a cut the front of the shown text is out of date, so the whole box is filled again;
  // otherwise just the new line is inserted, which is much cheaper. The log keeps CR LF, while the
  // box gets plain LF.
  if (log_.append(first, second)) {
    QString shown = log_.text();
    // The cut can fall inside a line or between a CR and its LF, so pairs are replaced first and
    // leftover CRs are removed after that.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).remove('\r');
    DebugTxtBox->setPlainText(shown);
  } else {
    QTextCursor end(DebugTxtBox->document());
    end.movePosition(QTextCursor::End);
    QString line = first + second + '\n';
    end.insertText(line.remove('\r'));
  }
  // Moves to the end after both branches, so the newest line stays in view.
  DebugTxtBox->moveCursor(QTextCursor::End);
  DebugTxtBox->ensureCursorVisible();
}

void SpeechMain::LogVoiceEvent(const QStringList& parts) {
  // Voice events are logged just while Show Events is fully checked; error lines call
  // AppendDebugLine directly and appear either way.
  if (chkShowEvents->checkState() == Qt::Checked) AppendDebugLine(EventLog::eventLine(parts), QString());
}

void SpeechMain::HighlightText(int start, int length) {
  // With IsFilename on, the box holds a path, so word positions from the spoken file would not
  // match its text.
  if (chkSpFlagIsFilename->checkState() != Qt::Unchecked) return;
  // characterCount includes the closing paragraph mark, hence the minus 1. "Hi there" counts 9 and
  // gives 8, so start 3 with length 5 ends exactly at the limit and is accepted.
  const int size = MainTxtBox->document()->characterCount() - 1;
  // The text can be edited while it is being spoken, so a position may lie past the end; it is
  // then logged instead of selected.
  if (start < 0 || length < 0 || start + length > size) {
    AppendDebugLine(HighlightFailed, QString());
    return;
  }
  QTextCursor c = MainTxtBox->textCursor();
  // The first call sets the anchor and the second moves the cursor away from it, which makes the
  // selection.
  c.setPosition(start);
  c.setPosition(start + length, QTextCursor::KeepAnchor);
  MainTxtBox->setTextCursor(c);
}

void SpeechMain::onStartStream(int stream, qint64 position) {
  LogVoiceEvent({QStringLiteral("StartStream"), QStringLiteral("StreamNum=%1").arg(stream),
                 QStringLiteral("StreamPos=%1").arg(position)});
  trainer_.streamStarted();
}

void SpeechMain::onEndStream(int stream, qint64 position) {
  LogVoiceEvent({QStringLiteral("EndStream"), QStringLiteral("StreamNum=%1").arg(stream),
                 QStringLiteral("StreamPos=%1").arg(position)});
  // Selects the whole text, so the last spoken word does not stay marked. The mouth goes back to
  // the full face before trainer_ learns that the stream has ended.
  HighlightText(0, int(MainTxtBox->toPlainText().size()));
  mouth_->showFullFace();
  trainer_.streamEnded(stream);
}

// Nothing is logged here. The save command collects a failure afterwards through
// takeStreamFailure.
void SpeechMain::onSpeakFailed(int stream, const QString& error) { trainer_.streamFailed(stream, error); }

void SpeechMain::onVoiceChange(int stream, qint64 position, const QString& token) {
  LogVoiceEvent({QStringLiteral("VoiceChange"), QStringLiteral("StreamNum=%1").arg(stream),
                 QStringLiteral("StreamPos=%1").arg(position), QStringLiteral("Token=") + token});
  // Finds the entry whose text equals the token and selects the first match, which also calls
  // setVoice again. Without a match, the list and the voice stay as they are.
  for (int i = 0; i < VoiceCB->count(); ++i) {
    if (VoiceCB->itemText(i) == token) {
      if (VoiceStatus s = selectVoice(i); !s.ok()) AppendDebugLine(QStringLiteral("Set voice error: "), s.error);
      return;
    }
  }
}

void SpeechMain::onBookmark(int stream, qint64 position, const QString& bookmark, int id) {
  LogVoiceEvent({QStringLiteral("BookMark"), QStringLiteral("StreamNumber=%1").arg(stream),
                 QStringLiteral("StreamPosition=%1").arg(position), QStringLiteral("Bookmark=") + bookmark,
                 QStringLiteral("BookmarkId=%1").arg(id)});
}

void SpeechMain::onWord(int stream, qint64 position, int character, int length) {
  LogVoiceEvent({QStringLiteral("Word"), QStringLiteral("StreamNum=%1").arg(stream),
                 QStringLiteral("StreamPos=%1").arg(position), QStringLiteral("Pos=%1").arg(character),
                 QStringLiteral("Length=%1").arg(length)});
  // Takes the voice's position and length as character offsets in the main box; HighlightText does
  // the range check.
  HighlightText(character, length);
}

void SpeechMain::onSentence(int stream, qint64 position, int character, int length) {
  LogVoiceEvent({QStringLiteral("Sentence"), QStringLiteral("StreamNum=%1").arg(stream),
                 QStringLiteral("StreamPos=%1").arg(position), QStringLiteral("Pos=%1").arg(character),
                 QStringLiteral("Length=%1").arg(length)});
}

// The third argument is left unnamed because it is not logged, but it must stay for the slot to
// match the signal.
void SpeechMain::onPhoneme(int stream, qint64 position, int, qint16 next, int feature, qint16 current) {
  LogVoiceEvent({QStringLiteral("Phoneme"), QStringLiteral("StreamNumber=%1").arg(stream),
                 QStringLiteral("StreamPosition=%1").arg(position), QStringLiteral("NextPhoneId=%1").arg(next),
                 QStringLiteral("Feature=%1").arg(feature), QStringLiteral("CurrentPhoneId=%1").arg(current)});
}

void SpeechMain::onViseme(int stream, qint64 position, int duration, int next, int feature, int current) {
  LogVoiceEvent({QStringLiteral("Viseme"), QStringLiteral("StreamNum=%1").arg(stream),
                 QStringLiteral("StreamPos=%1").arg(position), QStringLiteral("Duration=%1").arg(duration),
                 QStringLiteral("VisemeType=%1").arg(next), QStringLiteral("Feature=%1").arg(feature),
                 QStringLiteral("VisemeId=%1").arg(current)});
  // The mouth follows the current viseme; next appears in the log alone, under the name
  // VisemeType.
  mouth_->visemeStep(current);
}

void SpeechMain::onAudioLevel(int stream, qint64 position, int level) {
  LogVoiceEvent({QStringLiteral("AudioLevel"), QStringLiteral("StreamNumber=%1").arg(stream),
                 QStringLiteral("StreamPosition=%1").arg(position), QStringLiteral("AudioLevel=%1").arg(level)});
}

void SpeechMain::onEnginePrivate(int stream, int position, qint64 data) {
  LogVoiceEvent({QStringLiteral("EnginePrivate"), QStringLiteral("StreamNumber=%1").arg(stream),
                 QStringLiteral("StreamPosition=%1").arg(position), QStringLiteral("lParam=%1").arg(data)});
}

// ---- What the trainer's rules ask of the window --------------------------------------------

QString SpeechMain::spokenText() const { return MainTxtBox->toPlainText(); }
// The caption is read from the button itself, so no second copy has to be kept in step with it.
QString SpeechMain::pauseCaption() const { return PauseBtn->text(); }

void SpeechMain::showButtons(const ButtonStates& states) {
  menuFileOpenText->setEnabled(states.fileCommands);
  menuFileSpeakWave->setEnabled(states.fileCommands);
  menuFileSaveToWave->setEnabled(states.fileCommands);
  // Speak stays enabled in every state, so a new text can be started while another is being
  // spoken.
  SpeakBtn->setEnabled(true);
  StopBtn->setEnabled(states.stop);
  SkipBtn->setEnabled(states.skip);
  PauseBtn->setEnabled(states.pause);
  PauseBtn->setText(states.pauseCaption);
}

void SpeechMain::chooseAudioOutput(int index) {
  AudioOutputCB->setCurrentIndex(index);
  AudioOutputCB_Click();
}

// entry is a row in the format list, not a format type; FormatCB_Click looks up the type in the
// row's data.
void SpeechMain::chooseFormat(int entry) {
  FormatCB->setCurrentIndex(entry);
  FormatCB_Click();
}

void SpeechMain::showText(const QString& text) { MainTxtBox->setPlainText(text); }

void SpeechMain::showSliders(int volume, int rate) {
  // Blocked so that showing values does not set the voice; a caller that wants the voice changed
  // as well must do that separately.
  const QSignalBlocker blockRate(RateSldr), blockVolume(VolumeSldr);
  VolumeSldr->setValue(volume);
  RateSldr->setValue(rate);
}

// Signals are not blocked here, so each box that changes calls back into trainer_.flagBoxChanged.
// Since flags is a copy, those calls cannot alter the bits still to be shown. The value 11 checks
// Async, PurgeBeforeSpeak and IsXML and clears the other three.
void SpeechMain::showFlags(int32_t flags) {
  chkSpFlagAync->setChecked(flags & SpeakFlag::Async);
  chkSpFlagPurgeBeforeSpeak->setChecked(flags & SpeakFlag::PurgeBeforeSpeak);
  chkSpFlagIsXML->setChecked(flags & SpeakFlag::IsXML);
  chkSpFlagIsFilename->setChecked(flags & SpeakFlag::IsFilename);
  chkSpFlagNLPSpeakPunc->setChecked(flags & SpeakFlag::NLPSpeakPunc);
  chkSpFlagPersistXML->setChecked(flags & SpeakFlag::PersistXML);
}

void SpeechMain::clearLog() {
  // Both copies must be emptied: if log_ kept its text, the next trimming would bring the old
  // lines back into the box.
  log_.clear();
  DebugTxtBox->clear();
}

void SpeechMain::showSkipCount(const QString& count) { SkipTxtBox->setText(count); }
void SpeechMain::showFullFace() { mouth_->showFullFace(); }

}  // namespace tavimo::speech
