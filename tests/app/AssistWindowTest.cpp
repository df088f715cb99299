// 提示 (F3) and the stuck-box word in the main window, driven as a child would.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/Form1.h"
#include "app/HintCommand.h"
#include "assist/Hint.h"
#include "assist/HintNotice.h"
#include "assist/LevelOverview.h"
#include "game/CellCodes.h"
#include "game/LevelFile.h"
#include "game/LevelText.h"
#include "game/Module1.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"

using namespace tavimo::app;
using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::playroom;

namespace {

// Keeps only the file name of each sound, in the order played, so a test can compare plain names
// wherever the sound folder lies.
struct RecordingSound : SoundPlayer {
  std::vector<std::string> played;
  void play(const std::string& path) override { played.push_back(std::filesystem::path(path).filename().string()); }
  void beep() override {}
};

const char* Corridor =
    "########\n"
    "#@  $ .#\n"
    "#      #\n"
    "########\n";  // the man at (3,3); the box at (3,6), its target at (3,8)

// Eight boxes in an open room: a search far longer than any test waits.
const char* BigRoom =
    "################\n"
    "#@             #\n"
    "#  $  $  $  $  #\n"
    "#              #\n"
    "#  $  $  $  $  #\n"
    "#              #\n"
    "#     ........ #\n"
    "################";

// Runs the real main window on a temporary home, with dialogs and sounds recorded instead of
// presented. form is declared last and so destroyed first, while the objects handed to its
// constructor still exist. It is null until start has run, so the helpers below need start first.
struct AssistWindowTest : ::testing::Test {
  TempHome home;
  ScriptedDialogs dialogs;
  RecordingSound sound;
  Random random;
  std::unique_ptr<Form1> form;

  // Writes the given texts as BOX1.bbk, BOX2.bbk and so on, skipping null ones, then opens the
  // window on them. It returns void because the ASSERT_ macros require that.
  void start(const char* level, const char* second = nullptr, const char* third = nullptr) {
    std::filesystem::create_directories(home.path("BBK"));
    int n = 1;
    for (const char* text : {level, second, third}) {
      if (!text) continue;
      const LevelFromText l = levelFromText(text, 2, 2);
      ASSERT_TRUE(l.ok) << l.error;
      ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX" + std::to_string(n++) + ".bbk"), l.cells));
    }
    // A test that needs records or a last level writes box.ini before it calls start, and that
    // file is then kept.
    if (!std::filesystem::exists(home.path("box.ini"))) home.writeFile("box.ini", "[sound]\nsound=True\n");
    form = std::make_unique<Form1>(home.folder(), dialogs, sound, random);
    form->Form_Load();
    form->playRoom().stopChase();  // the man stays where the test puts him
    form->show();
    form->activateWindow();
    // Keys are sent to the focus widget, and the application has one only while a window of its
    // own is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  Game& game() { return form->game(); }
  HintCommand& hint() { return *form->hint(); }
  QWidget* focus() { return QApplication::focusWidget() ? QApplication::focusWidget() : form.get(); }
  void press(Qt::Key key) { QTest::keyClick(focus(), key); }
  // Both halves are needed: the search can be over while the steps it found are still being
  // played. Gives false after 10 seconds.
  bool waitIdle() {
    return QTest::qWaitFor([&] { return !hint().busy() && !form->stepsPending(); }, 10000);
  }
  // Without a name findChild takes the first label it meets in the status bar, so the count has to
  // stay ahead of the stuck note, which is looked up by name.
  QString moveCountText() { return form->statusBar()->findChild<QLabel*>()->text(); }
  QLabel* stuckNote() { return form->statusBar()->findChild<QLabel*>("stuckNote"); }
  QString stuckText() { return stuckNote()->text(); }
};

}  // namespace

TEST_F(AssistWindowTest, EachHintWalksAndPushesOnceAndRepeatedItSolvesTheLevel) {
  start(Corridor, Corridor);
  EXPECT_EQ(form->mnuMain->actions().indexOf(form->mnuMain_Hint) + 2,
            form->mnuMain->actions().indexOf(form->mnuMain_Exit));  // 提示, 关卡一览, 退出
  // The man walks from column 3 to 5, then pushes the box from 6 to 7: two steps and one push,
  // three moves.
  press(Qt::Key_F3);
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(sound.played, (std::vector<std::string>{"move.wav", "move.wav", "pushbox.wav"}));
  EXPECT_EQ(moveCountText(), QString::fromUtf8("你的移动步数为3"));
  EXPECT_EQ(game().board().at(3, 7), cell::Box);
  // One push from column 7 to the target at 8 is left, so the record becomes 3 + 1 = 4. The level
  // ends here, so the wait is for its dialog.
  press(Qt::Key_F3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == 1; }, 5000));
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(" 你做得太好了，我佩服你！多努力！ "));
  EXPECT_EQ(ReadIni("box", "box1", "", home.path("box.ini")), "4");  // the record as for any play
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("2关"));
}

TEST_F(AssistWindowTest, AHintAskedTwiceAtOncePlaysOnePush) {
  start(Corridor);
  press(Qt::Key_F3);
  press(Qt::Key_F3);  // the search's answer has not been taken yet
  ASSERT_TRUE(waitIdle());
  // Gives a wrongly started second hint time to show itself: its push would raise the count to 4.
  QTest::qWait(200);
  EXPECT_EQ(game().moveCount(), 3);
  EXPECT_FALSE(form->stepsPending());
}

TEST_F(AssistWindowTest, AStuckBoxGetsTheFriendlyMessageAndNothingMoves) {
  // Counted from 0, the box goes from column 2 to column 1. From there it can only slide along the
  // wall, and the one target is in column 4.
  start("######\n#    #\n# $@ #\n#   .#\n######");
  press(Qt::Key_Left);  // the box against the left wall, where no target is
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 1; }, 3000));
  // Copied only after the push has been counted, so that any later difference comes from the hint.
  const Board before = game().board();
  press(Qt::Key_F3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == 1; }, 5000));
  EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromUtf8("卡住")));
  EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromUtf8("撤消")));
  EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromUtf8("重来")));
  QTest::qWait(200);
  EXPECT_EQ(game().board(), before);
  EXPECT_EQ(game().moveCount(), 1);
}

TEST_F(AssistWindowTest, ALongSearchShowsTheNoticeAndCanBeGivenUp) {
  start(BigRoom);
  // With 60000 here against 300 in the next test, the search is still running when the button is
  // clicked, so it is the click that ends it.
  hint().search().setTimes(50, 60000);
  press(Qt::Key_F3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return hint().notice()->isVisible(); }, 5000));
  press(Qt::Key_F3);  // ignored: one search at a time
  QTest::mouseClick(hint().notice()->findChild<QPushButton*>("giveUp"), Qt::LeftButton);
  ASSERT_TRUE(waitIdle());
  // A search queued by the second press would start after the first one ended; this pause lets it
  // show up in busy().
  QTest::qWait(200);
  EXPECT_FALSE(hint().busy()) << "the second press started nothing";
  EXPECT_FALSE(hint().notice()->isVisible());
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(sameBoxes(game().board(), game().levelCopy()));
  EXPECT_EQ(game().moveCount(), 0);
}

TEST_F(AssistWindowTest, ASearchGivesUpByItselfWithAClearMessage) {
  start(BigRoom);
  // The same room as above, but now nobody clicks: the short second time alone has to end the
  // search and bring the message.
  hint().search().setTimes(50, 300);
  press(Qt::Key_F3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == 1; }, 10000));
  EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromUtf8("想了好久")));
  EXPECT_FALSE(hint().notice()->isVisible());
  EXPECT_TRUE(sameBoxes(game().board(), game().levelCopy()));
  EXPECT_EQ(game().moveCount(), 0);
}

TEST_F(AssistWindowTest, TheStuckWordFollowsAPushIntoACornerAndLeavesTheCountAlone) {
  // Counted from 0, the box starts at row 2, column 2 and the man right of it. Up and Left take
  // him above the box, and Down pushes it to row 3, the target's row, where it can still be slid
  // right to column 4.
  start("######\n#    #\n# $@ #\n#   .#\n######");
  press(Qt::Key_Up);
  press(Qt::Key_Left);
  press(Qt::Key_Down);  // a harmless push onto the bottom row, where the target is
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 3; }, 3000));
  // An empty word proves something only after the window has had time to set a wrong one.
  QTest::qWait(50);
  EXPECT_EQ(stuckText(), QString());
  // Right and Down bring the man to the box's right side, and the first Left pushes it from column
  // 2 to 1. The second Left meets the wall and adds no move, so the count stops at 3 + 3 = 6.
  press(Qt::Key_Right);
  press(Qt::Key_Down);
  press(Qt::Key_Left);
  press(Qt::Key_Left);  // into the bottom-left corner
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 6; }, 3000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !stuckText().isEmpty(); }, 1000));
  EXPECT_TRUE(stuckText().contains(QString::fromUtf8("撤消")));
  QTest::qWait(20);  // the bar lays the word out on the next turn
  EXPECT_TRUE(stuckNote()->isVisible());
  EXPECT_GE(stuckNote()->width(), stuckNote()->sizeHint().width());  // the whole word, beside the count
  EXPECT_EQ(moveCountText(), QString::fromUtf8("你的移动步数为6"));
  // Undo takes back the push into the corner: the box is free again, so the word goes and the
  // count drops by one.
  QTest::keyClick(focus(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return stuckText().isEmpty(); }, 1000));
  EXPECT_EQ(moveCountText(), QString::fromUtf8("你的移动步数为5"));
}

TEST_F(AssistWindowTest, TheOverviewShowsEveryLevelAndAClickLoadsOneAsTheLevelChoiceDoes) {
  // Written before start, which leaves an existing box.ini alone. lastscore=2 opens level 2, and
  // box3=5 is the record that earns level 3 its stars.
  home.writeFile("box.ini", "[box]\nbox3=5\n[score]\nlastscore=2\n[sound]\nsound=False\n");
  start(Corridor, Corridor, Corridor);
  EXPECT_EQ(form->mnuMain->actions().indexOf(form->mnuMain_Levels) + 1,
            form->mnuMain->actions().indexOf(form->mnuMain_Exit));
  press(Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 1; }, 3000));
  QTest::keyClick(focus(), Qt::Key_L, Qt::ControlModifier);
  // levelOverview() is null while no overview is open, so it is tested before isVisible().
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->levelOverview() && form->levelOverview()->isVisible(); }, 3000));
  EXPECT_EQ(form->levelOverview()->grab().toImage().pixelColor(2, 2), QColor(0xba, 0xe4, 0xff))
      << "the window's own light blue shows around the list";
  QListWidget* list = form->levelOverview()->list();
  ASSERT_EQ(list->count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list->item(i)->data(LevelOverview::NumberRole).toInt(), i + 1);
    EXPECT_EQ(list->item(i)->data(LevelOverview::CurrentRole).toBool(), i == 1) << "level 2 is on the board";
  }
  // A design has no count in the pack's table: its fewest moves (4) are searched for its record.
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->item(2)->data(LevelOverview::StarsRole).toInt() == 2; }, 5000));
  EXPECT_EQ(list->item(0)->data(LevelOverview::StarsRole).toInt(), 0) << "no record, no stars";
  EXPECT_EQ(list->currentItem(), list->item(1));
  // Two pixmaps drawn separately have different cache keys even when they look alike, so an equal
  // key later on means the picture was reused.
  const qint64 picture = list->item(2)->data(Qt::DecorationRole).value<QPixmap>().cacheKey();

  const QRect third = list->visualItemRect(list->item(2));
  // visualItemRect counts from the viewport's corner, so the click goes to the viewport and not to
  // the list itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->levelOverview(); }, 3000)) << "the window closes";
  EXPECT_EQ(game().fileNum(), 3);
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("3关"));
  EXPECT_EQ(moveCountText(), QString::fromUtf8("你的移动步数为0"));
  // The move made with Right above is dropped without a question.
  EXPECT_TRUE(dialogs.shown.empty());

  // Opened again: the pictures are the ones made before; Enter loads the selected level.
  form->showLevelOverview();
  // The first list went with its window, so the pointer has to be fetched again.
  list = form->levelOverview()->list();
  EXPECT_EQ(list->item(2)->data(Qt::DecorationRole).value<QPixmap>().cacheKey(), picture);
  EXPECT_EQ(list->item(2)->data(LevelOverview::StarsRole).toInt(), 2) << "the count found before is kept";
  EXPECT_EQ(list->currentItem(), list->item(2));
  QTest::keyClick(list, Qt::Key_Up);  // one row up: with the row this wide, the first level
  // Home selects the first level however many columns the list has.
  QTest::keyClick(list, Qt::Key_Home);
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->levelOverview(); }, 3000));
  EXPECT_EQ(game().fileNum(), 1);
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("1关"));
}

TEST_F(AssistWindowTest, StarsInTheOverviewFollowTheRecords) {
  home.copyFromProgram("BBK");
  // Fewest moves: level 2 needs 4, level 3 and level 4 6 (levels.txt).
  home.writeFile("box.ini", "[box]\nbox2=4\nbox3=9\nbox4=10\n[sound]\nsound=False\n");
  // Replaces the copied BOX1.bbk and adds no file, so the list still has 100 levels.
  start(Corridor);  // a design over level 1
  form->showLevelOverview();
  QListWidget* list = form->levelOverview()->list();
  ASSERT_EQ(list->count(), 100);
  // Record against fewest moves: 4 of 4 gives three stars, 9 against 6 two, 10 against 6 one.
  // Levels 1 and 5 have no record and get none.
  const int stars[] = {0, 3, 2, 1, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list->item(i)->data(LevelOverview::StarsRole).toInt(), stars[i]) << i + 1;
  // Escape closes the overview without loading anything, so level 1 stays on the board.
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form->levelOverview(); }, 3000));
  EXPECT_EQ(game().fileNum(), 1);
}
