#pragma once
// The main window: the puzzle board and the play room around it.
#include <QCoreApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <deque>
#include <functional>
#include <memory>

#include "game/Game.h"
#include "game/GameHost.h"
#include "assist/LevelPictures.h"
#include "game/TileSet.h"
#include "playroom/PlayRoom.h"

namespace tavimo::assist { class FewestMoves; class LevelOverview; class StuckNote; }
namespace tavimo::editors { class Form2; }
namespace tavimo::game { class BoardView; }
namespace tavimo::piano { class Form5; }
namespace tavimo::platform { class Dialogs; class ProgramFolder; class Random; class SoundPlayer; }
namespace tavimo::playroom { class HelpWindow; }
namespace tavimo::speech { class SpeechMain; }
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tavimo::app {

class Celebration;
class HintCommand;
class OutlineRect;
class Puck;
class PuckSprite;

class Form1 : public QMainWindow, private game::GameHost, private playroom::PlayRoomHost {
  Q_OBJECT
 public:
  Form1(const platform::ProgramFolder& folder, platform::Dialogs& dialogs,
        platform::SoundPlayer& sound, platform::Random& random, QWidget* parent = nullptr);
  ~Form1() override;

  // The window's opening steps; run once after construction, before it is shown.
  void Form_Load();

  game::Game& game() { return game_; }
  game::BoardView* board() const { return picBack; }
  Celebration* celebration() const { return celebration_; }

  // The key-down entry: waits 50 ms, then one step. Mouse walks replay through it.
  void keyDown(int keyCode);
  // A menu command (撤消, 重来, 选关, 声音, 退出) runs after the steps already queued, never
  // before them.
  void runCommand(std::function<void()> command);
  // The board's mouse-down entry at a point in board pixels (the play room calls it too).
  void picBack_MouseDown(float x, float y);
  bool walking() const { return WalkStep > 0; }
  // Replays a walk as a mouse press does (its steps may end in a push); ignored while one runs.
  void playWalk(const game::WalkPath& path);
  // A key, a command, a walk or a step is still to run or running.
  bool stepsPending() const { return !steps_.empty() || WalkStep > 0 || inStep_ || stepTimer_.isActive(); }
  HintCommand* hint() const { return hint_; }
  // 关卡一览 (Ctrl+L): window-modal, closed once a level is chosen.
  void showLevelOverview();
  assist::LevelOverview* levelOverview() const;

  // The play room: its rules, its controls' handlers and the windows it opens.
  playroom::PlayRoom& playRoom() { return playRoom_; }
  void Form_Click();       // a click on the window's own surface
  void Text2_Click();      // the column box
  void Text4_Click();      // the cookie box
  void Command11_Click();  // 学习钢琴
  void Command12_Click();  // 锻炼智力
  void Command13_Click();  // 学习说话
  // Modeless, or to the front when open.
  void openSpeechTrainer() override;
  void openPiano();
  piano::Form5* piano() const;
  speech::SpeechMain* speechTrainer() const;
  // 帮助 (F1) beside the window; 关于 modal.
  void showHelp();
  void showAbout();
  playroom::HelpWindow* helpWindow() const;

  // How the program ends when the piano or the speech trainer ends it (the event loop stops by
  // default). The main window's closing comes first, so the level to resume is kept.
  void setEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }
  // Closed: every timer, the step queue and the walk have stopped; nothing plays any more.
  bool closed() const { return closed_; }

  // The row and column boxes, hidden until the window's surface is clicked. The first frame
  // does not show them: they are made the first time they are asked for.
  QLineEdit* text1();
  QLineEdit* text2();

  // Controls by their names, for the play room and the tests.
  QLineEdit* Text4 = nullptr;
  Puck* puck = nullptr;
  OutlineRect* Shape1 = nullptr;
  QPushButton* Command11 = nullptr;
  QPushButton* Command12 = nullptr;
  QPushButton* Command13 = nullptr;
  QTimer Timer1;
  QTimer Timer3;  // the ball, 55 ms
  QTimer Timer4;  // the chase
  QTimer Timer5;  // the kick, 15 s
  QMenu* mnuMain = nullptr;
  QAction* mnuMain_Undo = nullptr;
  QAction* mnuMain_Redo = nullptr;
  QAction* mnuMain_Sound = nullptr;
  QAction* mnuMain_Sel = nullptr;
  QAction* mnuMain_Hint = nullptr;    // 提示
  QAction* mnuMain_Levels = nullptr;  // 关卡一览
  QAction* mnuMain_Exit = nullptr;
  QMenu* mnuSheji = nullptr;
  QAction* mnuSheji_New = nullptr;   // 新的想法
  QAction* mnuSheji_New1 = nullptr;  // 设计关卡
  QMenu* mnuHelp = nullptr;
  QAction* mnuHelp_Help = nullptr;
  QAction* mnuHelp_About = nullptr;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // GameHost
  void levelLoading() override;
  void drawCell(int row, int col, int32_t code) override;
  void playEffect(std::string_view name) override;
  void setTitle(const std::string& title) override;
  void setStatus(const std::string& text) override;
  void setManText(int row, int col) override;
  void setAnimationRunning(bool running) override;
  void setSoundChecked(bool checked) override;
  void setMenuEnabled(bool undo, bool restart) override;
  void showMessage(const std::string& text, const std::string& title, Icon icon) override;
  std::string askText(const std::string& prompt, const std::string& title,
                      const std::string& proposed) override;

  // PlayRoomHost
  void beep() override;
  void placePuck(float left, float top) override;
  void setShape1Visible(bool visible) override;
  void setChaseInterval(int ms) override;

  void buildControls();
  void buildMenus();
  void mnuSheji_New_Click();
  void mnuSheji_New1_Click();
  void runStep();
  void runNow(std::function<void()>& command);
  void afterStep();
  void dropQueuedKeys();
  void dropStepsOfTheOldBoard();
  void shutDown();
  void endProgram();
  bool isMenuShortcut(const QKeyEvent* k) const;
  void buildPlayRoom();
  void makeManBoxes();
  void buildHelpMenu();
  void buildAssist();  // 提示, 关卡一览 and the stuck-box word, in their own file
  void walkEnded();

  const platform::ProgramFolder& folder_;
  platform::Dialogs& dialogs_;
  platform::SoundPlayer& sound_;
  game::TileSet tiles_;
  assist::LevelPictures pictures_{tiles_};  // the overview's, kept between its openings
  // The overview's counts for levels the pack's table lacks.
  assist::FewestMoves* fewest_ = nullptr;
  game::Game game_;
  game::BoardView* picBack = nullptr;
  Celebration* celebration_ = nullptr;  // over the board while the praise is up
  QLabel* statusPanel_ = nullptr;
  PuckSprite* puckSprite_ = nullptr;  // moves the puck, drawing the ball itself where it can

  // Steps wait 50 ms each; keys and walk steps share one queue so they never overlap. Menu
  // commands wait in the same queue behind the keys typed before them.
  struct QueuedStep {
    int key = 0;
    std::function<void()> command;  // empty for a key's step
  };
  QTimer stepTimer_;
  std::deque<QueuedStep> steps_;
  bool inStep_ = false;     // a step or a command runs (its message box may run a nested loop)
  bool inCommand_ = false;
  bool closed_ = false;
  bool saveWhenStepEnds_ = false;  // closed during a step: the level is saved once it has ended
  std::function<void()> endProgram_ = [] { QCoreApplication::exit(0); };
  game::WalkPath walkPath_{0};   // element 0 unused; holds only it between walks
  int WalkStep = 0;        // the step of the running walk; 0 = no walk

  playroom::PlayRoom playRoom_;
  QLineEdit* Text1 = nullptr;  // see text1()
  QLineEdit* Text2 = nullptr;
  // The texts of Text1 and Text2, for the ball tick; kept here too while the boxes are not made.
  std::array<std::string, 2> manText_{"Text1", "Text2"};
  // The map editor keeps its painting switch between openings.
  std::unique_ptr<editors::Form2> form2_;
  bool cookieWalk_ = false;  // the running walk goes to the cookie box
  QPointer<piano::Form5> piano_;
  QPointer<speech::SpeechMain> speech_;
  QPointer<playroom::HelpWindow> help_;
  HintCommand* hint_ = nullptr;
  assist::StuckNote* stuckNote_ = nullptr;
  QPointer<assist::LevelOverview> overview_;
};

}  // namespace tavimo::app
