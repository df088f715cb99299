#include "Form1.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include "Celebration.h"
#include "CookieBox.h"
#include "PlayRoomShapes.h"
#include "PuckSprite.h"
#include "RoomButton.h"
#include "SquaresOnScreen.h"
#include "StatusText.h"
#include "ZoomMenu.h"
#include "assist/StuckNote.h"
#include "editors/DesignMenu.h"
#include "editors/Form2.h"
#include "game/BoardView.h"
#include "game/Direction.h"
#include "piano/Form5.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Layout.h"
#include "platform/Numbers.h"
#include "platform/ProgramFolder.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "resources/Picture.h"
#include "playroom/Form3.h"
#include "playroom/HelpWindow.h"
#include "speech/SpeechMain.h"

using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::piano;
using namespace tavimo::platform;
using namespace tavimo::playroom;
using namespace tavimo::speech;

namespace tavimo::app {

using namespace tavimo::editors;

namespace {

// The window is as wide as the board needs: the board's right edge plus the left margin.
constexpr int ClientWidth = 184 + 480 + 8;
constexpr int ClientHeight = 8 + 420 + 8;

QString q(const std::string& s) { return QString::fromStdString(s); }

int directionOfKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left: return dir::Left;
    case Qt::Key_Up: return dir::Up;
    case Qt::Key_Right: return dir::Right;
    case Qt::Key_Down: return dir::Down;
    default: return 0;  // every other key is refused
  }
}

}  // namespace

Form1::Form1(const ProgramFolder& folder, Dialogs& dialogs, SoundPlayer& sound, Random& random,
             QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      folder_(folder), dialogs_(dialogs), sound_(sound), game_(folder, *this),
      playRoom_(*this, random) {
  setWindowTitle(" V1.0");
  buildControls();
  buildMenus();
  buildHelpMenu();
  buildPlayRoom();

  Timer1.setInterval(300);
  connect(&Timer1, &QTimer::timeout, this, [this] { game_.animationTick(); });
  stepTimer_.setSingleShot(true);
  connect(&stepTimer_, &QTimer::timeout, this, &Form1::runStep);

  // The window sees every key before the control that has the focus.
  qApp->installEventFilter(this);
  // The first caption set waits until the session bus is connected, which the accessibility
  // bridge asks for; a thread connects it meanwhile, and nothing else built above asks for it.
  Command13->setText(QString::fromUtf8("学习说话"));
  Command12->setText(QString::fromUtf8("锻炼智力"));
  Command11->setText(QString::fromUtf8("学习钢琴"));
  setWindowIcon(QIcon(QPixmap::fromImage(resources::picture(":/tiles/tavimo.png"))));
}

Form1::~Form1() {
  qApp->removeEventFilter(this);
  // Windows of the room still open at the end close their devices and voices.
  delete piano_;
  delete speech_;
}

void Form1::buildControls() {
  auto* central = new QWidget(this);
  // The width always shows the whole board; the height is the user's, never below the board.
  central->setFixedWidth(ClientWidth);
  central->setMinimumHeight(ClientHeight);
  setCentralWidget(central);

  picBack = new BoardView(tiles_, central);
  place(picBack, 2760, 120, 7200, 6300);
  connect(picBack, &BoardView::pressed, this, &Form1::picBack_MouseDown);
  connect(picBack, &BoardView::clicked, this, [this] { game_.boardClick(); });
  celebration_ = new Celebration(picBack);

  // Their captions come last in the constructor (see there).
  auto button = [&](int top, QColor colour, QColor pressed) {
    auto* b = new RoomButton(colour, pressed, central);
    place(b, 1080, top, 1575, 375);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  Command13 = button(1320, QColor(0xff, 0x8a, 0x3d), QColor(0xe0, 0x66, 0x1a));
  Command12 = button(2160, QColor(0x3c, 0xb3, 0x71), QColor(0x2e, 0x8b, 0x57));
  Command11 = button(3000, QColor(0x8a, 0x6c, 0xf0), QColor(0x6a, 0x4b, 0xd8));

  // The play room's controls over the board, in board pixels (Text1 and Text2: makeManBoxes).
  Text4 = new CookieBox(QString::fromUtf8("饼干盒"), picBack);
  Text4->setGeometry(136, 0, 57, 25);
  Text4->setFont(windowsFont(QString::fromUtf8("宋体"), 12, true, true));
  Shape1 = new OutlineRect(picBack);
  Shape1->setGeometry(392, 40, 25, 41);
  puck = new Puck(picBack);
  puck->move(0, 0);
  puckSprite_ = new PuckSprite(*puck);
  new SquaresOnScreen(*picBack, *puckSprite_);

  statusPanel_ = new StatusText(statusBar());
  statusBar()->setSizeGripEnabled(false);
  statusBar()->setFixedHeight(twips(375));
}

void Form1::buildMenus() {
  mnuMain = menuBar()->addMenu(QString::fromUtf8("功能"));
  connect(mnuMain, &QMenu::aboutToShow, this, [this] { game_.menuOpened(); });
  mnuMain_Undo = mnuMain->addAction(QString::fromUtf8("撤消"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  connect(mnuMain_Undo, &QAction::triggered, this, [this] { runCommand([this] { game_.Undo(); }); });
  mnuMain_Redo = mnuMain->addAction(QString::fromUtf8("重来"), QKeySequence(Qt::Key_F2));
  connect(mnuMain_Redo, &QAction::triggered, this, [this] { runCommand([this] { game_.Restart(); }); });
  mnuMain_Sound = mnuMain->addAction(QString::fromUtf8("声音"));
  mnuMain_Sound->setCheckable(true);
  // The check mark follows SoundOn; the game flips both.
  connect(mnuMain_Sound, &QAction::triggered, this,
          [this] { runCommand([this] { game_.ToggleSound(); }); });
  mnuMain_Sel = mnuMain->addAction(QString::fromUtf8("选关"), QKeySequence(Qt::Key_F4));
  connect(mnuMain_Sel, &QAction::triggered, this, [this] { runCommand([this] { game_.SelectLevel(); }); });
  buildAssist();
  mnuMain_Exit = mnuMain->addAction(QString::fromUtf8("退出"), QKeySequence(Qt::CTRL | Qt::Key_X));
  connect(mnuMain_Exit, &QAction::triggered, this, [this] { runCommand([this] { close(); }); });

  mnuSheji = menuBar()->addMenu(QString::fromUtf8("设计"));
  mnuSheji_New = mnuSheji->addAction(QString::fromUtf8("新的想法"), QKeySequence(Qt::CTRL | Qt::Key_N));
  connect(mnuSheji_New, &QAction::triggered, this, &Form1::mnuSheji_New_Click);
  mnuSheji_New1 = mnuSheji->addAction(QString::fromUtf8("设计关卡"));
  connect(mnuSheji_New1, &QAction::triggered, this, &Form1::mnuSheji_New1_Click);
  addZoomMenu(menuBar(), game_.iniPath(), dialogs_);
  mnuHelp = menuBar()->addMenu(QString::fromUtf8("帮助"));
}

void Form1::mnuSheji_New_Click() { mnuSheji_New_Run(this, game_, dialogs_); }

void Form1::mnuSheji_New1_Click() { mnuSheji_New1_Run(form2_, folder_, dialogs_); }

void Form1::Form_Load() {
  playRoom_.drawSpeeds();
  // The play room lives from the window's load on, also behind the start-up message.
  Timer3.start(55);
  Timer4.start(playRoom_.chase.interval());
  Timer5.start(15000);
  game_.open();
  // Centred on the screen at start.
  adjustSize();
  setFixedWidth(width());
  // The step count changes the status text with every move; a status bar of fixed size keeps
  // that from laying out the whole window again.
  statusBar()->setFixedWidth(width());
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  // The keys go to the board, not to the cookie box, until the child clicks into that.
  picBack->setFocus();
}

bool Form1::event(QEvent* e) {
  const bool handled = QMainWindow::event(e);
  // Qt has painted and flushed the window: a ball drawn by other means goes back over it.
  if (e->type() == QEvent::UpdateRequest) puckSprite_->windowFlushed();
  return handled;
}

void Form1::closeEvent(QCloseEvent* e) {
  shutDown();
  // The help belongs to this window; the trainer and the piano live on by themselves.
  if (help_) help_->close();
  e->accept();
}

void Form1::shutDown() {
  if (closed_) return;
  closed_ = true;
  for (QTimer* t : {&Timer1, &Timer3, &Timer4, &Timer5, &stepTimer_}) t->stop();
  steps_.clear();
  WalkStep = 0;
  walkPath_.assign(1, 0);
  cookieWalk_ = false;
  // A step still inside its message box ends first, so the level saved is the one it leaves.
  if (inStep_) saveWhenStepEnds_ = true;
  else game_.close();
}

void Form1::endProgram() {
  if (!closed_) close();
  endProgram_();
}

bool Form1::eventFilter(QObject* watched, QEvent* e) {
  // A click is a press and a release over the same control (the release goes where the press went).
  if (e->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && m->button() == Qt::LeftButton && w->rect().contains(m->position().toPoint())) {
      if (w == centralWidget()) Form_Click();
      else if (w == Text4) Text4_Click();
      else if (w == Text2) Text2_Click();
    }
  }
  if (e->type() == QEvent::ShortcutOverride && isMenuShortcut(static_cast<QKeyEvent*>(e))) {
    // The menu's shortcuts win over a text box that would claim the same keys (Ctrl+Z, Ctrl+X).
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    // A key the focus widget does not take travels up to its parents; the step runs once, for
    // the widget that got the key first.
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != this) first = this;
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == first && !QApplication::activeModalWidget()) {
      auto* k = static_cast<QKeyEvent*>(e);
      const int d = directionOfKey(k->key());
      keyDown(d);
      // Arrow keys belong to the man; other keys still reach the control (the cookie box takes text).
      if (d != 0) return true;
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

bool Form1::isMenuShortcut(const QKeyEvent* k) const {
  const QKeySequence pressed(k->keyCombination());
  for (const QAction* a : menuBar()->findChildren<QAction*>())
    if (!a->shortcut().isEmpty() && a->shortcut() == pressed) return true;
  return false;
}

void Form1::keyDown(int keyCode) {
  if (closed_) return;
  steps_.push_back({keyCode, {}});
  if (!inStep_ && !stepTimer_.isActive()) stepTimer_.start(50);
}

void Form1::runCommand(std::function<void()> command) {
  if (closed_) return;
  const bool onlyRefusals = std::all_of(steps_.begin(), steps_.end(), [](const QueuedStep& s) {
    return !s.command && !dir::valid(s.key);
  });
  if (inStep_ || !onlyRefusals) {
    steps_.push_back({0, std::move(command)});
    return;
  }
  // Keys that are no direction (the shortcut's own Ctrl among them) move nothing: their refusal
  // comes now, in its place, and the command need not wait behind them.
  while (!steps_.empty()) {
    const int k = steps_.front().key;
    steps_.pop_front();
    inStep_ = true;
    game_.MoveMan(k);
    inStep_ = false;
  }
  runNow(command);
  afterStep();
}

void Form1::picBack_MouseDown(float x, float y) {
  if (closed_) return;
  const Game::Press press = game_.mouseDown(x, y);
  if (press.kind == Game::Press::Push) {
    keyDown(press.key);
  } else if (press.kind == Game::Press::Walk) {
    playWalk(press.path);
  }
}

void Form1::playWalk(const WalkPath& path) {
  // A walk asked for while one runs is ignored, so the running walk stays intact.
  if (closed_ || WalkStep != 0 || path.size() < 2) return;
  walkPath_ = path;
  WalkStep = 1;
  if (!inStep_ && !stepTimer_.isActive()) stepTimer_.start(50);
}

void Form1::runStep() {
  // Inside a command's box the steps wait; the command's end starts them again.
  if (closed_ || inStep_) return;
  int k;
  bool lastOfWalk = false;
  if (!steps_.empty()) {
    k = steps_.front().key;  // commands at the front have run already
    steps_.pop_front();
  } else if (WalkStep > 0) {
    k = walkPath_[size_t(WalkStep)];
    if (++WalkStep >= int(walkPath_.size())) {
      WalkStep = 0;
      walkPath_.assign(1, 0);
      lastOfWalk = true;
    }
  } else {
    return;
  }
  inStep_ = true;  // the completion message runs a nested event loop: no step may start inside it
  game_.MoveMan(k);
  inStep_ = false;
  if (lastOfWalk) walkEnded();
  afterStep();
}

void Form1::runNow(std::function<void()>& command) {
  inStep_ = inCommand_ = true;
  command();
  inStep_ = inCommand_ = false;
}

void Form1::afterStep() {
  // The commands queued behind the step follow it at once; the next key waits its 50 ms.
  while (!closed_ && !steps_.empty() && steps_.front().command) {
    std::function<void()> command = std::move(steps_.front().command);
    steps_.pop_front();
    runNow(command);
  }
  if (saveWhenStepEnds_) {
    saveWhenStepEnds_ = false;
    game_.close();
  }
  if (!closed_ && (!steps_.empty() || WalkStep > 0)) stepTimer_.start(50);
}

void Form1::levelLoading() {
  // Keys typed after a queued command that loads (重来, 选关) are meant for the new board.
  if (!inCommand_) dropQueuedKeys();
  dropStepsOfTheOldBoard();
}

void Form1::dropQueuedKeys() {
  // The menu commands waiting among them still run: the child asked for them.
  std::erase_if(steps_, [](const QueuedStep& s) { return !s.command; });
}

void Form1::dropStepsOfTheOldBoard() {
  WalkStep = 0;
  walkPath_.assign(1, 0);
  cookieWalk_ = false;
}

void Form1::drawCell(int row, int col, int32_t code) { picBack->DrawCell(row, col, code); }

void Form1::playEffect(std::string_view name) {
  if (!closed_) sound_.play(folder_.file(name));
}

void Form1::setTitle(const std::string& title) {
  setWindowTitle(q(title));
  stuckNote_->boardChanging();  // a level is being loaded
}

void Form1::setStatus(const std::string& text) {
  statusPanel_->setText(q(text));
  stuckNote_->boardChanging();  // the count changes with every move, undo and restart
}

void Form1::setManText(int row, int col) {
  if (!Text1) {  // not made yet: made later, they start with these texts
    manText_ = {std::to_string(row), std::to_string(col)};
    return;
  }
  // Every 300 ms; a hidden box that already holds the number has nothing to change (it was
  // never shown, so nobody moved its cursor or typed into it).
  const auto show = [](QLineEdit* box, int n) {
    const QString text = QString::number(n);
    if (!box->isHidden() || box->text() != text) box->setText(text);
  };
  show(Text1, row);
  show(Text2, col);
}

void Form1::setAnimationRunning(bool running) {
  if (running && !closed_) Timer1.start();
  else Timer1.stop();
}

void Form1::setSoundChecked(bool checked) { mnuMain_Sound->setChecked(checked); }

void Form1::setMenuEnabled(bool undo, bool restart) {
  mnuMain_Undo->setEnabled(undo);
  mnuMain_Redo->setEnabled(restart);
}

void Form1::showMessage(const std::string& text, const std::string& title, Icon icon) {
  if (icon == Icon::Praise) {
    // The board celebrates while the praise is up; the next level is drawn right after it.
    celebration_->start(game_.board());
    dialogs_.message(this, q(text), q(title), Dialogs::Icon::Praise);
    celebration_->stop();
    return;
  }
  dialogs_.message(this, q(text), q(title),
                   icon == Icon::Critical ? Dialogs::Icon::Critical : Dialogs::Icon::Information);
}

std::string Form1::askText(const std::string& prompt, const std::string& title,
                           const std::string& proposed) {
  return dialogs_.input(this, q(prompt), q(title), q(proposed)).toStdString();
}

// --- The play room ---

void Form1::buildPlayRoom() {
  // A bright room: sky above, warm sand below; each activity button has its own colour.
  QWidget* room = centralWidget();
  QLinearGradient sky(0, 0, 0, 1);
  sky.setCoordinateMode(QGradient::ObjectMode);
  sky.setColorAt(0, QColor(186, 228, 255));
  sky.setColorAt(1, QColor(255, 240, 196));
  QPalette pal = room->palette();
  pal.setBrush(QPalette::Window, sky);
  room->setPalette(pal);
  room->setAutoFillBackground(true);
  for (QPushButton* b : {Command13, Command12, Command11}) {
    b->setFont(windowsFont(QString::fromUtf8("黑体"), 11, true));
    b->setCursor(Qt::PointingHandCursor);
  }

  connect(&Timer3, &QTimer::timeout, this, [this] { playRoom_.ballTick(manText_[0], manText_[1]); });
  // The chase presses the board where the ball was last drawn.
  connect(&Timer4, &QTimer::timeout, this,
          [this] { picBack_MouseDown(playRoom_.puckLeft(), playRoom_.puckTop()); });
  connect(&Timer5, &QTimer::timeout, this, [this] { playRoom_.kick(); });
  connect(Command11, &QPushButton::clicked, this, &Form1::Command11_Click);
  connect(Command12, &QPushButton::clicked, this, &Form1::Command12_Click);
  connect(Command13, &QPushButton::clicked, this, &Form1::Command13_Click);
}

QLineEdit* Form1::text1() {
  makeManBoxes();
  return Text1;
}

QLineEdit* Form1::text2() {
  makeManBoxes();
  return Text2;
}

void Form1::makeManBoxes() {
  if (Text1) return;
  // Laying out their Latin texts costs the start-up a font engine's glyphs that no other
  // control of the first frame draws.
  Text1 = new QLineEdit(q(manText_[0]), picBack);
  Text1->setGeometry(8, 8, 65, 25);
  Text2 = new QLineEdit(q(manText_[1]), picBack);
  Text2->setGeometry(80, 8, 33, 25);
  // Stacked and tabbed as if made with the window: under the cookie box and the ball, and
  // after the board.
  for (QLineEdit* box : {Text1, Text2}) {
    box->hide();
    box->stackUnder(Text4);
  }
  setTabOrder(picBack, Text1);
  setTabOrder(Text1, Text2);
  // The ball tick reads the row and column boxes 18 times a second: their texts are kept as
  // they change instead of being converted on every tick.
  connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) { manText_[0] = t.toStdString(); });
  connect(Text2, &QLineEdit::textChanged, this, [this](const QString& t) { manText_[1] = t.toStdString(); });
}

void Form1::beep() {
  if (!closed_) sound_.beep();
}

void Form1::placePuck(float left, float top) {
  // A ball that moved less than half a pixel stays where it is drawn: nothing to repaint.
  const QPoint at(int(num::roundHalfEven(left)), int(num::roundHalfEven(top)));
  if (puck->pos() != at) puckSprite_->move(at);
}

void Form1::setShape1Visible(bool visible) { Shape1->setVisible(visible); }

void Form1::setChaseInterval(int ms) {
  if (ms == 0 || closed_) Timer4.stop();
  else if (!Timer4.isActive() || Timer4.interval() != ms) Timer4.start(ms);
}

void Form1::Form_Click() {
  playRoom_.windowClick();
  makeManBoxes();
  Text1->show();
  Text2->show();
}

void Form1::Text2_Click() {
  game_.restoreLoadedLevel();
  dropQueuedKeys();
  dropStepsOfTheOldBoard();
  stuckNote_->boardChanging();  // the boxes are back on their start cells
}

void Form1::Text4_Click() {
  playRoom_.stopChase();
  Text4->setText(QString::fromUtf8("饼干盒"));
  const bool busy = walking();
  picBack_MouseDown(float(Text4->x() + 30), float(Text4->y() + 33));
  // The chase stops again once the man is at the cookie box.
  if (!busy && walking()) cookieWalk_ = true;
  else playRoom_.stopChase();
}

void Form1::walkEnded() {
  if (cookieWalk_) {
    cookieWalk_ = false;
    playRoom_.stopChase();
  }
}

void Form1::Command11_Click() {
  playRoom_.stopChase();
  openPiano();
}

void Form1::Command12_Click() { runCommand([this] { game_.SelectLevel(); }); }

void Form1::Command13_Click() {
  openSpeechTrainer();
  playRoom_.stopChase();
}

SpeechMain* Form1::speechTrainer() const { return speech_; }

void Form1::openSpeechTrainer() {
  if (closed_) return;  // the room's corner of a closed window opens nothing
  if (!speech_) {
    // Its own window, like the piano; it deletes itself when closed. Its Quit ends the program
    // as the main window's closing does.
    SpeechPlatform platform;
    platform.endProgram = [this] { endProgram(); };
    speech_ = new SpeechMain(folder_, dialogs_, std::move(platform));
    // A trainer whose voice could not start has told the user and ends the program.
    if (!speech_->startedUp()) {
      speech_->deleteLater();
      return;
    }
  }
  speech_->show();
  speech_->raise();
  speech_->activateWindow();
}

Form5* Form1::piano() const { return piano_; }

void Form1::openPiano() {
  if (!piano_) {
    // Its own window, not the main window's child: it keeps the program running on its own.
    piano_ = new Form5(folder_, dialogs_);
    piano_->setAttribute(Qt::WA_DeleteOnClose);
    // Its close box and Power end the program; the level to resume is saved first.
    piano_->setEndProgram([this] { endProgram(); });
  }
  piano_->show();
  piano_->raise();
  piano_->activateWindow();
}

// --- The help menu ---

void Form1::buildHelpMenu() {
  mnuHelp_Help = mnuHelp->addAction(QString::fromUtf8("帮助"), QKeySequence(Qt::Key_F1));
  connect(mnuHelp_Help, &QAction::triggered, this, &Form1::showHelp);
  mnuHelp_About = mnuHelp->addAction(QString::fromUtf8("关于"));
  connect(mnuHelp_About, &QAction::triggered, this, &Form1::showAbout);
}

HelpWindow* Form1::helpWindow() const { return help_; }

void Form1::showHelp() {
  if (!help_) {
    const QString index = QString::fromStdString(folder_.file(HelpWindow::IndexPage));
    if (!QFileInfo::exists(index)) {
      dialogs_.message(this, HelpWindow::missingText(index), {}, Dialogs::Icon::Warning);
      return;
    }
    help_ = new HelpWindow(index, this);
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void Form1::showAbout() {
  Form3 about(dialogs_);
  about.exec();
}

}  // namespace tavimo::app
