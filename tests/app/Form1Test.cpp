// The main window driven as a child would: keys, mouse presses, the 功能 menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/Celebration.h"
#include "app/Form1.h"
#include "app/PlayRoomShapes.h"
#include "game/BoardView.h"
#include "game/LevelFile.h"
#include "game/LevelText.h"
#include "game/Module1.h"
#include "piano/Form5.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "speech/SpeechMain.h"

using namespace tavimo::app;
using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::piano;
using namespace tavimo::platform;
using namespace tavimo::playroom;
using namespace tavimo::speech;

namespace {

// Drives a real Form1 over a temporary program folder, with scripted dialogs and a sound player
// that only records, then checks the board, the files and the effects played. Level files come
// first, then start() writes box.ini and builds, loads and shows the form, since Form_Load works
// from what is already in the folder. Keys and walks run later from the event loop, so the tests
// wait for a state such as a move count before they check it. Tests that loop over cases reset the
// form between rounds and reuse the same folder.
struct RecordingSound : SoundPlayer {
  std::vector<std::string> played;
  int beeps = 0;
  void play(const std::string& path) override { played.push_back(path); }
  void beep() override { ++beeps; }
};

// A failed ASSERT in here leaves only this helper; the calling test is marked as failed but goes
// on.
void writeLevel(TempHome& home, int n, const char* text) {
  std::filesystem::create_directories(home.path("BBK"));
  // The 2, 2 puts the text's first character at row 2, column 2 of the board. In Corridor the man
  // is one down and one right of it, hence (3,3).
  const LevelFromText l = levelFromText(text, 2, 2);
  ASSERT_TRUE(l.ok) << l.error;
  ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX" + std::to_string(n) + ".bbk"), l.cells));
}

const char* Corridor =
    "########\n"
    "#@  $ .#\n"
    "#      #\n"
    "########\n";  // the man at (3,3); the box at (3,6), its target at (3,8)

// The form is declared last, so it is destroyed first, while the dialogs, sound player and random
// source handed to it still exist.
struct Form1Test : ::testing::Test {
  TempHome home;
  ScriptedDialogs dialogs;
  RecordingSound sound;
  Random random;
  std::unique_ptr<Form1> form;

  // box.ini gets the sound section and nothing else. With no lastscore in it the form opens on
  // level 1, also when an earlier round in the same folder ended on level 2.
  void start(bool soundOn = true) {
    home.writeFile("box.ini", std::string("[sound]\nsound=") + (soundOn ? "True" : "False") + "\n");
    form = std::make_unique<Form1>(home.folder(), dialogs, sound, random);
    form->Form_Load();
    form->show();
    form->activateWindow();
    // Without an active window there may be no focus widget, and focus() would then fall back to
    // the form itself.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  Game& game() { return form->game(); }
  // Keys go where the keyboard is, as a child's would.
  QWidget* focus() { return QApplication::focusWidget() ? QApplication::focusWidget() : form.get(); }
  // Gives false when the walk outlasts the limit. Otherwise 120 ms more pass, so that a step too
  // many would still show in the checks that follow; the comma only turns the void wait into true.
  bool waitIdle(int ms = 5000) {
    return QTest::qWaitFor([&] { return !form->walking(); }, ms) && (QTest::qWait(120), true);
  }
  // Waits until every queued key, command and walk has run, and the time of one more step.
  bool waitSteps() { return QTest::qWaitFor([&] { return !form->stepsPending(); }, 5000) && (QTest::qWait(120), true); }
  std::string lastscore() { return ReadIni("score", "lastscore", "", home.path("box.ini")); }
  // Squares are 30 pixels wide and counted from 1, and the column gives x. Row 4, column 8 becomes
  // x = 7 * 30 + 15 = 225 and y = 3 * 30 + 15 = 105.
  QPoint cellCentre(int row, int col) { return QPoint((col - 1) * 30 + 15, (row - 1) * 30 + 15); }
  // Cuts the recorded paths down to file names in playing order, so a test can compare the whole
  // sequence at once.
  std::vector<std::string> effectNames() {
    std::vector<std::string> names;
    for (const auto& p : sound.played) names.push_back(std::filesystem::path(p).filename().string());
    return names;
  }
};

TEST_F(Form1Test, EmptyFolderStartsWithTheMessageAndDefaultSettings) {
  // Built by hand, because start() would write a box.ini and the defaults could not be seen.
  form = std::make_unique<Form1>(home.folder(), dialogs, sound, random);
  form->Form_Load();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("没有可以过的关！"));
  EXPECT_EQ(dialogs.shown[0].title, QString::fromUtf8("砚舟推箱子"));
  EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Critical);
  // The whole text is compared, so the order of the sections counts too. The sound=0 is read as
  // off: the menu entry below is unchecked.
  EXPECT_EQ(home.readFile("box.ini"), "[box]\nbox1=0\n[score]\nlastscore=1\n[sound]\nsound=0\n");
  EXPECT_EQ(form->windowTitle(), " V1.0");
  EXPECT_FALSE(form->Timer1.isActive());
  EXPECT_FALSE(form->mnuMain_Sound->isChecked());
  form->close();
  // Closing writes lastscore again: the 1 from the defaults becomes 0 when no level could be
  // opened.
  EXPECT_NE(home.readFile("box.ini").find("lastscore=0"), std::string::npos);
}

TEST_F(Form1Test, OpensOnTheLevelAndAnimatesTheMan) {
  writeLevel(home, 1, Corridor);
  start();
  EXPECT_EQ(form->windowTitle(), "1");
  EXPECT_TRUE(form->mnuMain_Sound->isChecked());
  EXPECT_TRUE(form->Timer1.isActive());
  EXPECT_FALSE(form->text1()->isVisible());
  EXPECT_EQ(form->text1()->text(), "Text1");
  // Pixel (60,60) is the corner of square (3,3), where the man stands: (3 - 1) * 30 = 60 both
  // ways.
  const QImage frameA = form->board()->image().copy(60, 60, 30, 30);
  // The box holds its initial "Text1" until the first tick of the animation writes the man's row
  // into it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->text1()->text() == "3"; }, 2000));
  EXPECT_EQ(form->text2()->text(), "3");
  // Two ticks later the other frame has been shown and the first is back.
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().board().at(3, 3) == 57; }, 2000));
  // 57 and 58 are the man's two frames here. Having waited for 57 first, this 58 is a frame that
  // came back and not the one from the start, so the picture must equal frameA again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().board().at(3, 3) == 58; }, 2000));
  EXPECT_EQ(form->board()->image().copy(60, 60, 30, 30), frameA);
  EXPECT_EQ(form->windowTitle(), "1");
}

TEST_F(Form1Test, RowAndColumnBoxesAskedForAfterTheTickHoldItAndKeepTheirPlaces) {
  writeLevel(home, 1, Corridor);
  start();
  const int32_t frame = game().board().at(3, 3);
  // A changed frame proves that a tick has run. The boxes are first asked for after it, so they
  // must come with the man's row and column already filled in.
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().board().at(3, 3) != frame; }, 2000));
  QLineEdit* row = form->text1();
  QLineEdit* col = form->text2();
  EXPECT_EQ(row->text(), "3");
  EXPECT_EQ(col->text(), "3");
  EXPECT_TRUE(row->isHidden());
  EXPECT_TRUE(col->isHidden());
  // Under the cookie box and the ball.
  const QObjectList stack = form->board()->children();
  // Qt paints child widgets in the order of this list, so a lower index lies underneath.
  EXPECT_LT(stack.indexOf(row), stack.indexOf(col));
  EXPECT_LT(stack.indexOf(col), stack.indexOf(form->Text4));
  EXPECT_LT(stack.indexOf(form->Text4), stack.indexOf(form->puck));
  // Shown, Tab goes from the board to them, then to the cookie box.
  form->Form_Click();
  std::vector<QWidget*> tabs;
  // The focus chain is a ring, so the walk ends on coming back to the board. Widgets that are
  // hidden or take no Tab are passed over, as the Tab key would do.
  for (QWidget* w = form->board()->nextInFocusChain(); w != form->board(); w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible()) tabs.push_back(w);
  ASSERT_GE(tabs.size(), 3u);
  EXPECT_EQ(tabs[0], row);
  EXPECT_EQ(tabs[1], col);
  EXPECT_EQ(tabs[2], form->Text4);
}

TEST_F(Form1Test, ArrowKeysSolveTheLevelAndThePraiseFollows) {
  writeLevel(home, 1, Corridor);
  writeLevel(home, 2, Corridor);
  start();
  // From column 3 the man takes two free steps to column 5, then pushes the box from 6 to 7 and
  // from 7 to 8, its target. That makes 4 moves, two of each step sound, and over.wav last.
  for (int i = 0; i < 4; ++i) QTest::keyClick(focus(), Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == 1; }, 3000));
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(" 你做得太好了，我佩服你！多努力！ "));
  EXPECT_EQ(dialogs.shown[0].title, QString());  // the program's own title
  EXPECT_EQ(ReadIni("box", "box1", "", home.path("box.ini")), "4");
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("2关"));
  EXPECT_EQ(form->statusBar()->findChild<QLabel*>()->text(), QString::fromUtf8("你的移动步数为0"));
  EXPECT_EQ(effectNames(), (std::vector<std::string>{"move.wav", "move.wav", "pushbox.wav",
                                                     "pushbox.wav", "over.wav"}));
}

TEST_F(Form1Test, SolvingCelebratesWhileThePraiseIsUpUntilTheNextLevelIsDrawn) {
  writeLevel(home, 1, Corridor);
  writeLevel(home, 2, Corridor);
  start();
  const Celebration* party = form->celebration();
  ASSERT_FALSE(party->isVisible());
  bool runningDuringPraise = false, drawsOverTheBoard = false;
  // Runs while the praise is up. It only notes what it sees in the two flags; they are checked
  // after the dialog has gone.
  dialogs.whileOpen = [&] {
    runningDuringPraise = party->running() && party->isVisible() &&
                          party->geometry() == form->board()->rect();
    // Gives the celebration time to get something onto the screen before the first picture is
    // taken.
    QTest::qWait(200);
    const QImage shown = form->board()->grab().toImage();
    // The board is grabbed again with the celebration hidden. If the two pictures differ, it was
    // really drawing over the board and not just marked visible. It is shown again so the program
    // finds it as it was.
    const_cast<Celebration*>(party)->hide();
    drawsOverTheBoard = form->board()->grab().toImage() != shown;
    const_cast<Celebration*>(party)->show();
  };
  for (int i = 0; i < 4; ++i) QTest::keyClick(focus(), Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == 1; }, 3000));
  EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Praise);
  EXPECT_TRUE(runningDuringPraise);
  EXPECT_TRUE(drawsOverTheBoard);
  // The next level is drawn with nothing of the party left, and the man answers at once.
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("2关"));
  EXPECT_FALSE(party->running());
  EXPECT_FALSE(party->isVisible());
  // No wait comes before this key: leftovers of the celebration must not hold up the first step on
  // the new level.
  QTest::keyClick(focus(), Qt::Key_Right);
  EXPECT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 1; }, 2000));
}

TEST_F(Form1Test, TheCelebrationEndsByItselfWhenThePraiseStaysUp) {
  writeLevel(home, 1, Corridor);
  writeLevel(home, 2, Corridor);
  start();
  bool ended = false;
  dialogs.whileOpen = [&] {
    // Keeps the praise open until the celebration stops, for up to 5 seconds, so the loading of
    // the next level cannot be what ended it.
    ended = QTest::qWaitFor([&] { return !form->celebration()->running(); }, 5000) &&
            !form->celebration()->isVisible();
  };
  for (int i = 0; i < 4; ++i) QTest::keyClick(focus(), Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == 1; }, 3000));
  EXPECT_TRUE(ended);
}

// A key with no meaning and a step into a wall end alike: one nomove.wav for each and no move
// counted.
TEST_F(Form1Test, OtherKeysAreRefusedWithTheSound) {
  writeLevel(home, 1, Corridor);
  start();
  QTest::keyClick(focus(), Qt::Key_A);
  QTest::keyClick(focus(), Qt::Key_Left);  // a wall
  ASSERT_TRUE(QTest::qWaitFor([&] { return sound.played.size() == 2; }, 2000));
  EXPECT_EQ(effectNames(), (std::vector<std::string>(2, "nomove.wav")));
  EXPECT_EQ(game().moveCount(), 0);
}

TEST_F(Form1Test, MousePressWalksTheManAndTheClickSaysNo) {
  writeLevel(home, 1, Corridor);
  start();
  // From (3,3) to (4,7) is one step down and four to the right, which gives the 5 moves and the 5
  // move sounds below.
  QTest::mouseClick(form->board(), Qt::LeftButton, {}, cellCentre(4, 7));
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(game().manRow(), 4);
  EXPECT_EQ(game().manCol(), 7);
  EXPECT_EQ(game().moveCount(), 5);
  EXPECT_EQ(effectNames().front(), "nomove.wav");  // the Click after the release comes first
  // The expected path is built through the same folder object, so it has the form the program
  // hands to the player.
  EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), home.folder().file("\\sound\\move.wav")), 5);
  // A press on the box next to the man pushes it.
  QTest::mouseClick(form->board(), Qt::LeftButton, {}, cellCentre(4, 6));
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(game().board().at(4, 6), 53);
  EXPECT_EQ(game().board().at(4, 5), 2);
}

TEST_F(Form1Test, SecondPressDuringAWalkLeavesTheWalkIntact) {
  writeLevel(home, 1, Corridor);
  start();
  // The way to (4,8) takes 1 + 5 = 6 steps. The second press comes after two of them and must
  // neither turn the man towards (3,4) nor add to the 6.
  QTest::mouseClick(form->board(), Qt::LeftButton, {}, cellCentre(4, 8));
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 2; }, 3000));
  QTest::mouseClick(form->board(), Qt::LeftButton, {}, cellCentre(3, 4));
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(game().manRow(), 4);
  EXPECT_EQ(game().manCol(), 8);
  EXPECT_EQ(game().moveCount(), 6);
}

TEST_F(Form1Test, LevelSelectionUndoAndRestartFromTheKeyboard) {
  writeLevel(home, 1, Corridor);
  // Two boxes, so the one push to the right below does not solve the level and bring up the praise
  // and the next level.
  writeLevel(home, 2, "#####\n#@$.#\n#$. #\n#####\n");
  start();
  // One answer is used for each F4. "2.5" leads to level 2; "115" lies outside 1 to 100 and no
  // other level is opened.
  dialogs.answers = {"2.5", "115"};
  QTest::keyClick(focus(), Qt::Key_F4);
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().fileNum() == 2; }, 2000));
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("2关"));
  EXPECT_EQ(dialogs.shown.back().text, QString::fromUtf8("请输入1到100之间的整数选关："));

  QTest::keyClick(focus(), Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 1; }, 2000));
  // Nothing is waiting in the queue by now, so the undo takes effect at once and can be checked
  // without a wait.
  QTest::keyClick(focus(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(game().moveCount(), 0);
  EXPECT_EQ(game().board(), game().levelCopy());

  QTest::keyClick(focus(), Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 1; }, 2000));
  QTest::keyClick(focus(), Qt::Key_F4);  // "115": the current level starts again
  EXPECT_EQ(game().fileNum(), 2);
  EXPECT_EQ(game().moveCount(), 0);
  EXPECT_EQ(game().board(), game().levelCopy());
}

TEST_F(Form1Test, KeysWhileTheCookieBoxHasTheFocus) {
  writeLevel(home, 1, Corridor);
  start();
  form->Text4->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), form->Text4);
  QTest::keyClick(form->Text4, Qt::Key_A);  // typed into the box and refused once by the man
  QTest::keyClick(form->Text4, Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 1; }, 2000));
  // Leaves time for a key to be handled a second time, once by the box and once by the window. The
  // exact list below would then have an entry too many.
  QTest::qWait(150);
  EXPECT_EQ(effectNames(), (std::vector<std::string>{"nomove.wav", "move.wav"}));
  EXPECT_TRUE(form->Text4->text().contains('a'));
  QTest::keyClick(form->Text4, Qt::Key_Z, Qt::ControlModifier);  // the menu's undo, not the box's
  EXPECT_EQ(game().moveCount(), 0);
  EXPECT_EQ(game().manCol(), 3);
}

TEST_F(Form1Test, SoundSwitchFromTheMenu) {
  writeLevel(home, 1, Corridor);
  start(false);
  form->mnuMain_Sound->trigger();
  EXPECT_TRUE(form->mnuMain_Sound->isChecked());
  EXPECT_EQ(ReadIni("sound", "sound", "", home.path("box.ini")), "True");
  QTest::keyClick(focus(), Qt::Key_Right);
  // The form started with the sound off, so an effect played now shows that the menu switch works
  // at once and not just from the next start.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sound.played.empty(); }, 2000));
  form->mnuMain_Exit->trigger();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(ReadIni("score", "lastscore", "", home.path("box.ini")), "1");
}

const char* OnePush = "#####\n#@$.#\n#####\n";  // one Right solves it

TEST_F(Form1Test, AClosedWindowStopsAtOnceAndTheTrainerAndPianoLiveOn) {
  writeLevel(home, 1, Corridor);
  writeLevel(home, 2, Corridor);
  start();
  // The piano must outlive the form's closing. The QPointer turns null if it is deleted, so the
  // test can tell without touching freed memory.
  form->openPiano();
  QPointer<Form5> piano = form->piano();
  // The keys that solve the level and a walk, still waiting when the window closes.
  for (int i = 0; i < 4; ++i) QTest::keyClick(focus(), Qt::Key_Right);
  const QPoint far = cellCentre(4, 8);
  // Calling the handler gives a press without a release. No Click follows with its refusal sound,
  // which would spoil the check that nothing was played.
  form->picBack_MouseDown(float(far.x()), float(far.y()));
  const size_t boxes = dialogs.shown.size();  // the piano's own, about its missing files
  form->close();
  EXPECT_EQ(lastscore(), "1");
  const int beeps = sound.beeps;
  // Far longer than the 50 ms a queued key waits, so any key or walk that survived the closing
  // would have run by now.
  QTest::qWait(1500);
  EXPECT_EQ(game().fileNum(), 1);
  EXPECT_EQ(game().moveCount(), 0);
  EXPECT_EQ(game().board(), game().levelCopy());
  EXPECT_TRUE(sound.played.empty()) << sound.played.front();
  EXPECT_EQ(sound.beeps, beeps);
  for (size_t i = boxes; i < dialogs.shown.size(); ++i) ADD_FAILURE() << dialogs.shown[i].text.toStdString();
  // "none" is the default for a missing entry: the level was never recorded as solved, although
  // its four keys had been typed.
  EXPECT_EQ(ReadIni("box", "box1", "none", home.path("box.ini")), "none");
  EXPECT_EQ(lastscore(), "1");
  for (const QTimer* t : {&form->Timer1, &form->Timer3, &form->Timer4, &form->Timer5})
    EXPECT_FALSE(t->isActive());
  EXPECT_FALSE(form->stepsPending());
  // The room's corner opens nothing any more; the piano plays on by itself.
  form->openSpeechTrainer();
  EXPECT_EQ(form->speechTrainer(), nullptr);
  ASSERT_TRUE(piano);
  EXPECT_TRUE(piano->isVisible());
  // The piano is still alive after the form closed, so the test deletes it here, before the
  // fixture's members go.
  delete piano.data();
}

TEST_F(Form1Test, MenuCommandsRunAfterTheKeysTypedBeforeThem) {
  // The command is given while a Right is still queued, and the check tells which of the two ran
  // first. Were the undo to overtake the step, it would find nothing to take back and the step
  // would leave the count at 1.
  struct Case {
    const char* name;
    const char* level;
    std::function<void(Form1Test&)> command;
    std::function<void(Form1Test&)> check;
  } cases[] = {
      {"撤消", Corridor, [](Form1Test& t) { QTest::keyClick(t.focus(), Qt::Key_Z, Qt::ControlModifier); },
       [](Form1Test& t) {
         EXPECT_EQ(t.game().moveCount(), 0);
         EXPECT_EQ(t.game().board(), t.game().levelCopy());
       }},
      {"重来", Corridor, [](Form1Test& t) { QTest::keyClick(t.focus(), Qt::Key_F2); },
       [](Form1Test& t) {
         EXPECT_EQ(t.game().moveCount(), 0);
         // A restart that ran before the queued step would leave the man in column 4.
         EXPECT_EQ(t.game().manCol(), 3);
       }},
      {"选关", Corridor,
       [](Form1Test& t) {
         t.dialogs.answers = {"1"};
         QTest::keyClick(t.focus(), Qt::Key_F4);
       },
       [](Form1Test& t) {
         EXPECT_EQ(t.game().moveCount(), 0);
         EXPECT_EQ(t.game().manCol(), 3);
       }},
      {"声音", Corridor, [](Form1Test& t) { t.form->mnuMain_Sound->trigger(); },
       [](Form1Test& t) {
         EXPECT_EQ(t.effectNames(), std::vector<std::string>{"move.wav"});  // still on for the step
         EXPECT_FALSE(t.game().soundOn());
       }},
      {"退出", OnePush, [](Form1Test& t) { QTest::keyClick(t.focus(), Qt::Key_X, Qt::ControlModifier); },
       [](Form1Test& t) {
         EXPECT_FALSE(t.form->isVisible());
         EXPECT_EQ(t.lastscore(), "2");  // the level solved by the key before
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeLevel(home, 1, c.level);
    writeLevel(home, 2, Corridor);
    // The recorder lives as long as the fixture, so the effects of the round before must go or the
    // exact list would not match.
    sound.played.clear();
    start();
    QTest::keyClick(focus(), Qt::Key_Right);  // queued: it runs 50 ms later
    c.command(*this);
    // The commands wait behind the queued step, so the check may only run once both are through.
    ASSERT_TRUE(waitSteps());
    c.check(*this);
    form.reset();
  }
}

TEST_F(Form1Test, ALevelLoadDropsTheKeysAndWalksOfTheOldBoard) {
  // Six steps from the start, so the walk is still under way when the tests below see the first
  // move counted.
  const QPoint far = cellCentre(4, 8);
  const auto walkFar = [this, far] { form->picBack_MouseDown(float(far.x()), float(far.y())); };
  // Loads a level in the middle of play and names the level and move count expected afterwards. A
  // key or step left over from the old board would change the count or shift the man.
  struct Case {
    const char* name;
    std::function<void()> load;
    int fileNum, moveCount;
  } cases[] = {
      // The keys after the solving one and the chase's walk during the praise.
      {"completion", [&] {
         dialogs.whileOpen = walkFar;
         // Four Rights solve level 1. The Down and the Left typed behind them belong to the old
         // board, so level 2 must still be at 0 moves.
         for (int k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
           QTest::keyClick(focus(), Qt::Key(k));
       }, 2, 0},
      {"重来 during a walk", [&] {
         walkFar();
         // A failed ASSERT leaves only this lambda; the loop goes on to its checks.
         ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 1; }, 3000));
         QTest::keyClick(focus(), Qt::Key_F2);
       }, 1, 0},
      {"选关 during a walk and the chase's walk while it asks", [&] {
         walkFar();
         ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 1; }, 3000));
         dialogs.answers = {"2"};
         dialogs.whileOpen = walkFar;
         form->Command12->click();  // 锻炼智力
       }, 2, 0},
      {"the column box during a walk with keys waiting", [&] {
         walkFar();
         ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 1; }, 3000));
         QTest::keyClick(focus(), Qt::Key_Up);
         QTest::keyClick(focus(), Qt::Key_Up);
         form->Text2_Click();
       }, 1, 1},  // the counter keeps its value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeLevel(home, 1, Corridor);
    writeLevel(home, 2, Corridor);
    dialogs.whileOpen = nullptr;
    start();
    c.load();
    dialogs.whileOpen = nullptr;
    ASSERT_TRUE(waitSteps());
    EXPECT_EQ(game().fileNum(), c.fileNum);
    EXPECT_EQ(game().moveCount(), c.moveCount);
    // The count alone would not do, as the column box keeps it at 1. The board and the man's place
    // show that the level is back at its start.
    EXPECT_EQ(game().board(), game().levelCopy());
    EXPECT_EQ(game().manRow(), 3);
    EXPECT_EQ(game().manCol(), 3);
    form.reset();
  }
}

TEST_F(Form1Test, EndingFromThePianoOrTheTrainerKeepsTheLevelToResume) {
  const std::pair<const char*, std::function<void(Form1&)>> ways[] = {
      {"the piano's close box", [](Form1& f) { f.openPiano(); f.piano()->close(); }},
      {"Power", [](Form1& f) { f.openPiano(); f.piano()->Command1->click(); }},
      {"the trainer's Quit", [](Form1& f) {
         f.openSpeechTrainer();
         ASSERT_NE(f.speechTrainer(), nullptr);
         f.speechTrainer()->findChild<QAction*>("menuFileExit")->trigger();
       }},
  };
  for (const auto& [name, end] : ways) {
    SCOPED_TRACE(name);
    writeLevel(home, 1, OnePush);
    writeLevel(home, 2, Corridor);
    start();
    int ended = 0;
    // Has to be set before the window is closed by one of the ways. It counts the requests to end,
    // and exactly one is expected although two windows are involved.
    form->setEndProgram([&] { ++ended; });
    QTest::keyClick(focus(), Qt::Key_Right);
    // Being on level 2 first makes the saved value telling: 2 can only come from the level
    // reached, not from the one the form opened on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return game().fileNum() == 2; }, 3000));
    end(*form);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(lastscore(), "2");
    EXPECT_TRUE(form->closed());
    form.reset();
  }
}

}  // namespace
