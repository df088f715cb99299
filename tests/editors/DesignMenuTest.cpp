// The main window's 设计 menu: the designer brings a first level onto an empty board, the map
// editor keeps its painting switch between openings.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "EditorTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/Form1.h"
#include "editors/Casing.h"
#include "editors/Form2.h"
#include "editors/frmDesign.h"
#include "game/BoardView.h"
#include "game/CellCodes.h"
#include "game/LevelFile.h"
#include "game/TileSet.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"

using namespace tavimo::app;
using namespace tavimo::assist;
using namespace tavimo::editors;
using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::playroom;

namespace {

namespace fs = std::filesystem;
using namespace edtest;

// Drives both editors from the main window's menu and checks what comes back to the game: file
// number, title, board pixels and message texts. A test that needs a level on disk writes it
// before start(), which loads and shows the form. whenModal is armed before the menu item is
// triggered, because the trigger returns only after the modal window has closed. The armed
// callback therefore does all the editing and must close the window itself.
struct RecordingSound : SoundPlayer {
  std::vector<std::string> played;
  int beeps = 0;
  void play(const std::string& path) override { played.push_back(path); }
  void beep() override { ++beeps; }
};

struct DesignMenu : ::testing::Test {
  TempHome home;
  ScriptedDialogs dialogs;
  RecordingSound sound;
  Random random;
  TileSet tiles;
  std::unique_ptr<Form1> form;

  // Form_Load runs in here, so a level meant to be loaded must already be on disk. The wait for
  // activation matters to the tests that send keys or ask for the focus widget. A failed ASSERT
  // leaves only this function, not the test that called it.
  void start() {
    fs::create_directories(home.path("BBK"));
    form = std::make_unique<Form1>(home.folder(), dialogs, sound, random);
    form->Form_Load();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // Draws man (3, 3), box (3, 4) and target (3, 5), then saves if asked, then closes.
  static void design(frmDesign* d, bool save) {
    // Each pair is an index into Pic and the point to press. Cell (3, 4) is pressed twice, with
    // index 1 and later with index 4, so the box goes onto a square that has already been drawn
    // on.
    const std::pair<int, QPoint> tiles[] = {
        {3, cellCentre(2, 2)}, {3, cellCentre(2, 6)}, {1, cellCentre(3, 4)},
        {6, cellCentre(3, 3)}, {4, cellCentre(3, 4)}, {2, cellCentre(3, 5)}};
    for (const auto& [pic, at] : tiles) {
      click(d->Pic[size_t(pic)], QPoint(15, 15));
      click(d->picBack, at);
    }
    screenshot(d, "frmDesign-from-menu");
    if (save) d->Command1->click();
    // Needed with or without a save: until the designer closes, the menu trigger does not return
    // to the test.
    d->Command3->click();
  }
  QImage tile(int32_t code) const { return tiles.pictureOfCode(code)->convertToFormat(QImage::Format_RGB32); }
  // Cells count from 1 and are 30 pixels wide, so (3, 4) is copied from x = 90, y = 60. This holds
  // at scale 1, where a board pixel is an image pixel. Both this and tile() convert to RGB32,
  // since images of different formats do not compare equal.
  QImage boardSquare(int row, int col) const {
    return form->board()->image().copy(30 * (col - 1), 30 * (row - 1), 30, 30).convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(DesignMenu, HoldsItsTwoItems) {
  start();
  const QList<QAction*> items = form->mnuSheji->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0], form->mnuSheji_New);
  EXPECT_EQ(items[0]->text(), QString::fromUtf8("新的想法"));
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(items[1], form->mnuSheji_New1);
  EXPECT_EQ(items[1]->text(), QString::fromUtf8("设计关卡"));
  EXPECT_TRUE(items[1]->shortcut().isEmpty());
}

TEST_F(DesignMenu, AFirstDesignComesOntoTheEmptyBoard) {
  start();
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("没有可以过的关！"));
  // No level file exists yet, so the game stands at number 0. A design saved in this state is
  // taken straight onto the board.
  ASSERT_EQ(form->game().fileNum(), 0);
  const QString before = form->windowTitle();

  // Captured by reference, which relies on the callback running inside the keyClick below, while
  // this local still exists.
  bool owned = false;
  whenModal<frmDesign>([&](frmDesign* d) {
    owned = d->parentWidget() == form.get();
    design(d, true);
  });
  QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);  // Ctrl+N, as a user opens it
  EXPECT_TRUE(owned);
  ASSERT_TRUE(fs::exists(home.path("BBK/box1.bbk")));
  EXPECT_EQ(dialogs.shown.back().text, QString::fromUtf8("设计已经保存到文件box1.bbk中！"));
  EXPECT_NE(form->windowTitle(), before);
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("是1"));
  Game& game = form->game();
  EXPECT_EQ(game.fileNum(), 1);
  EXPECT_EQ(game.manRow(), 3);
  EXPECT_EQ(game.manCol(), 3);
  EXPECT_EQ(game.boxesLeft(), 1);
  EXPECT_EQ(boardSquare(3, 3), tile(cell::ManStored));
  EXPECT_EQ(boardSquare(3, 4), tile(cell::Box));
  EXPECT_EQ(boardSquare(3, 5), tile(cell::Target));
  EXPECT_FALSE(form->Timer1.isActive());  // he stands still until his first move
  screenshot(form.get(), "Form1-after-design");
}

TEST_F(DesignMenu, AFirstDesignDropsTheKeysTypedBeforeIt) {
  start();
  // Real key presses would reach the focused widget; the form takes them when nothing has the
  // focus.
  QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
  // More than the designer's opening can use up on the empty board; they would solve the level.
  for (int i = 0; i < 40; ++i) QTest::keyClick(keys, Qt::Key_Right);
  whenModal<frmDesign>([](frmDesign* d) { design(d, true); });
  form->mnuSheji_New->trigger();
  ASSERT_EQ(form->game().fileNum(), 1);
  // Pending steps must run out first, and the extra wait lets a late one show in the counts below.
  // A single step right from (3, 3) would push the box from (3, 4) onto the target at (3, 5) and
  // end the level.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->stepsPending(); }, 3000));
  QTest::qWait(150);
  EXPECT_EQ(form->game().moveCount(), 0);
  EXPECT_EQ(form->game().manCol(), 3);
  EXPECT_EQ(form->game().boxesLeft(), 1);
  EXPECT_EQ(dialogs.shown.back().text, QString::fromUtf8("设计已经保存到文件box1.bbk中！"));  // no praise
}

TEST_F(DesignMenu, WithoutASaveNothingChanges) {
  start();
  const QString before = form->windowTitle();
  // Held by value, so later drawing on the form's own image does not change it.
  const QImage board = form->board()->image();
  whenModal<frmDesign>([](frmDesign* d) { design(d, false); });
  form->mnuSheji_New->trigger();
  EXPECT_EQ(form->windowTitle(), before);
  EXPECT_EQ(form->game().fileNum(), 0);
  EXPECT_EQ(form->board()->image(), board);
}

TEST_F(DesignMenu, ALevelSavedWhilePlayingIsNotLoaded) {
  LevelCells level{};
  // Indexes run row by row with 16 cells to a row: 17 is row 2, column 2, and the eight wall cells
  // form a ring around it.
  for (int k : {0, 1, 2, 16, 18, 32, 33, 34}) level[size_t(k)] = cell::Wall;
  level[17] = cell::ManStored;
  fs::create_directories(home.path("BBK"));
  ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX1.bbk"), level));
  start();
  ASSERT_EQ(form->game().fileNum(), 1);
  const QString before = form->windowTitle();
  whenModal<frmDesign>([](frmDesign* d) { design(d, true); });
  form->mnuSheji_New->trigger();
  // Number 1 belongs to the level being played, so the design is saved as number 2 while the game
  // stays at 1.
  EXPECT_EQ(dialogs.shown.back().text, QString::fromUtf8("设计已经保存到文件box2.bbk中！"));
  EXPECT_EQ(form->windowTitle(), before);
  EXPECT_EQ(form->game().fileNum(), 1);
  EXPECT_EQ(boardSquare(2, 2), tile(cell::ManStored));
}

TEST_F(DesignMenu, TheMapEditorKeepsPaintingBetweenOpenings) {
  start();
  Form2* first = nullptr;
  whenModal<Form2>([&](Form2* e) {
    first = e;
    EXPECT_EQ(e->parentWidget(), nullptr);
    // This press alone has to turn painting on and hide the frame; the second opening reads both
    // before pressing anything.
    click(e->picBack, cellCentre(1, 1));
    e->Command1[3]->click();
  });
  form->mnuSheji_New1->trigger();
  ASSERT_NE(first, nullptr);
  // Both start at the wrong answer, so the checks at the end also fail if the second callback
  // never runs.
  bool painting = false, frameShown = true;
  whenModal<Form2>([&](Form2* e) {
    // The same window object has to return, so state held in it lasts from one opening to the
    // next.
    EXPECT_EQ(e, first);
    painting = e->editor().PaintOn == num::True;
    frameShown = e->Casing1->isVisible();
    e->Command1[3]->click();
  });
  form->mnuSheji_New1->trigger();
  EXPECT_TRUE(painting);
  EXPECT_FALSE(frameShown);
}

TEST_F(DesignMenu, EscapeEndsNeitherEditor) {
  start();
  // Esc goes where the keyboard is; the window must still be open afterwards.
  const auto escape = [](QWidget* w) {
    // The focus widget is used only if it lies in w; otherwise the key goes to w itself.
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f && f->window() == w ? f : w, Qt::Key_Escape);
    // Gives a close that is carried out later by the event loop time to happen before visibility
    // is read.
    QTest::qWait(50);
    return w->isVisible();
  };
  bool designOpen = false, mapOpen = false;
  whenModal<frmDesign>([&](frmDesign* d) {
    click(d->Pic[6], QPoint(15, 15));
    click(d->picBack, cellCentre(3, 3));
    // An open window is not enough here: the man drawn at (3, 3) must still be in the grid.
    // escape() is the left operand, so the grid is read after the key has been handled.
    designOpen = escape(d) && d->design().DesignGrid.at(3, 3) == cell::ManStored;
    d->Command3->click();
  });
  form->mnuSheji_New->trigger();
  whenModal<Form2>([&](Form2* e) {
    mapOpen = escape(e);
    e->Command1[3]->click();
  });
  form->mnuSheji_New1->trigger();
  EXPECT_TRUE(designOpen);
  EXPECT_TRUE(mapOpen);
}

}  // namespace
