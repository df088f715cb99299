// The two editor windows driven with the mouse: what they draw and what they write.
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>

#include "EditorTestSupport.h"
#include "ModalAnswerer.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "editors/Casing.h"
#include "editors/Form2.h"
#include "editors/Palette.h"
#include "editors/frmDesign.h"
#include "game/CellCodes.h"
#include "game/LevelFile.h"
#include "game/TileSet.h"

using namespace tavimo::editors;
using namespace tavimo::game;
using namespace tavimo::platform;

namespace {

namespace fs = std::filesystem;
using namespace edtest;

const QColor Yellow(255, 255, 0);

// The member order matters: C++ builds members from top to bottom, and form is built from home and
// dialogs, so both must stand above it.
struct DesignWindow : ::testing::Test {
  TempHome home;
  ScriptedDialogs dialogs;
  TileSet tiles;
  int fileNum = 0;
  // The lambda reads fileNum when it is called, not when the form is built, so a test can set the
  // number later and the form sees it.
  frmDesign form{home.folder(), dialogs, [this] { return fileNum; }};

  void SetUp() override {
    fs::create_directories(home.path("BBK"));
    form.show();
  }
  // Chooses first and places second, because a press on the board uses the tile selected at that
  // moment. The point (15, 15) is the middle of a 30 pixel palette picture.
  void put(int pic, int row, int col) {
    click(form.Pic[size_t(pic)], QPoint(15, 15));
    click(form.picBack, cellCentre(row, col));
  }
  // Converted to RGB32 so that a comparison with the drawn picture does not fail on the pixel
  // format alone.
  QImage tile(int32_t code) const { return tiles.pictureOfCode(code)->convertToFormat(QImage::Format_RGB32); }
};

TEST_F(DesignWindow, OpensEmptyWithTheYellowGrid) {
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("设计关卡"));
  EXPECT_EQ(form.SaveFlag(), 1);
  const QImage& board = form.picBack->image();
  // Lines stand at multiples of 30. The one at 480 closes the sixteenth column, so the picture is
  // wider than its 480 pixels of cells. Height 17 lies between two horizontal lines, so the yellow
  // found there belongs to a vertical one.
  for (int x : {0, 30, 240, 480}) EXPECT_EQ(board.pixelColor(x, 17), Yellow) << x;
  for (int y : {0, 210, 420}) EXPECT_EQ(board.pixelColor(101, y), Yellow) << y;
  // The middle of the cell is sampled because the grid lines cover the outer pixels of the tile.
  EXPECT_EQ(board.pixelColor(15, 15), tile(cell::Outside).pixelColor(15, 15));
  EXPECT_EQ(form.PicSel->image(), tile(cell::Outside));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(form.Pic[size_t(i)]->image(), tile(palette::codeOf(i))) << i;
}

TEST_F(DesignWindow, PlacesTilesAndKeepsOneMan) {
  put(4, 3, 5);  // box
  EXPECT_EQ(square(form.picBack, 3, 5), tile(cell::Box));
  EXPECT_EQ(form.PicSel->image(), tile(cell::Box));
  // Two men are placed. The second one must turn the first one's cell into floor, both in the
  // picture and in the grid.
  put(6, 2, 2);
  put(6, 7, 9);
  EXPECT_EQ(square(form.picBack, 7, 9), tile(cell::ManStored));  // seen from the front
  EXPECT_EQ(square(form.picBack, 2, 2), tile(cell::Floor));
  EXPECT_EQ(form.design().DesignGrid.at(2, 2), cell::Floor);
  // The tile covers the lines along its left and top; its neighbours keep theirs.
  EXPECT_EQ(form.picBack->image().pixelColor(30 * 9, 30 * 6 + 10), Yellow);
}

TEST_F(DesignWindow, SavesAndStartsAFreshDesign) {
  fileNum = 7;
  // One man, one box and one target form the smallest usual design that passes the checks: a man
  // is present and the loose boxes match the targets.
  put(6, 1, 1);
  put(4, 1, 2);
  put(2, 1, 16);
  screenshot(&form, "frmDesign");
  form.Command1->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("设计已经保存到文件box8.bbk中！"));
  EXPECT_EQ(dialogs.shown[0].title, QString());  // the program's title
  EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Information);
  EXPECT_EQ(form.SaveFlag(), 2);
  // A cell takes four bytes, low byte first. Row 1, column 16 has index 15, so it starts at byte
  // 60, and the target placed there has code 4.
  EXPECT_EQ(home.readFile("BBK/box8.bbk").substr(60, 4), std::string("\x04\x00\x00\x00", 4));
  // Saving also empties the board, so the man's cell shows the outside tile again.
  EXPECT_EQ(square(form.picBack, 1, 1).pixelColor(15, 15), tile(cell::Outside).pixelColor(15, 15));

  form.Command2->click();  // 重新设计
  EXPECT_EQ(form.SaveFlag(), 1);
  // The board is empty after the restart, so this save must be refused for want of a man.
  form.Command1->click();
  EXPECT_EQ(dialogs.shown.back().text, QString::fromUtf8("没有人的游戏！"));
  EXPECT_EQ(dialogs.shown.back().icon, Dialogs::Icon::Critical);
  form.Command3->click();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(DesignWindow, APressOnTheStripBesideTheCellsDoesNothing) {
  // The wall is chosen first, so a press wrongly taken for a cell would change the picture and the
  // grid.
  click(form.Pic[3], QPoint(15, 15));
  const QImage before = form.picBack->image();
  // The cells end at 16 * 30 = 480 across and 14 * 30 = 420 down. Both presses land just past
  // that, on the strip that holds the closing lines.
  click(form.picBack, QPoint(481, 100));
  click(form.picBack, QPoint(100, 421));
  EXPECT_EQ(form.picBack->image(), before);
  EXPECT_EQ(form.design().DesignGrid, Board{});
}

struct MapWindow : ::testing::Test {
  TempHome home;
  ScriptedDialogs dialogs;
  TileSet tiles;
  Form2 form{home.folder(), dialogs};

  void SetUp() override {
    fs::create_directories(home.path("BBK"));
    // Form_Load must run before a test starts, since it sets the empty map and the wall pen.
    // Showing the form is a separate step, and a later test repeats both to imitate a second
    // opening.
    form.Form_Load();
    form.show();
  }
  void moveTo(int row, int col) { move(form.picBack, cellCentre(row, col)); }
  QImage pic(int i) const { return tiles.picture(i).convertToFormat(QImage::Format_RGB32); }
  // Turns a row and column counted from 1 into the flat index: row 2, column 3 gives 16 * 1 + 3 -
  // 1 = 18.
  int32_t at(int row, int col) { return form.editor().MapCells[size_t(16 * (row - 1) + col - 1)]; }
};

TEST_F(MapWindow, OpensWithTheWallChosenAndPaintingOff) {
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("设计窗口"));
  EXPECT_EQ(form.lblXY->text(), QString::fromUtf8("0，0"));
  // Casing0 is the frame around the chosen palette picture, so its position tells which one is
  // selected.
  EXPECT_EQ(form.Casing0->pos(), form.Pic[3]->pos());
  EXPECT_EQ(form.editor().PenCode, 1);
  EXPECT_FALSE(form.Casing1->isVisible());
  EXPECT_EQ(form.Pic[6]->image(), pic(6));  // the man seen from behind
  EXPECT_EQ(form.Picture1->palette().color(QPalette::Window), QColor(0, 128, 0));
  const QImage& board = form.picBack->image();
  // Exactly 16 by 14 cells of 30 pixels; this board has no extra strip for closing lines as the
  // design window has.
  EXPECT_EQ(board.size(), QSize(480, 420));
  EXPECT_EQ(square(form.picBack, 1, 1), pic(0));  // empty cells are drawn as outside
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(form.Command1[size_t(i)]->icon().isNull()) << i;
}

TEST_F(MapWindow, AClickSwitchesPaintingAndMovesPaint) {
  click(form.Pic[4], QPoint(15, 15));
  EXPECT_EQ(form.Casing0->pos(), form.Pic[4]->pos());
  moveTo(1, 1);
  EXPECT_EQ(form.lblXY->text(), QString::fromUtf8("1，1"));
  EXPECT_EQ(at(1, 1), 0);  // painting is off

  moveTo(2, 3);
  // A click only switches painting on or off. The cell under it stays empty until the next move
  // event arrives there.
  click(form.picBack, cellCentre(2, 3));
  EXPECT_EQ(form.editor().PaintOn, num::True);
  EXPECT_EQ(at(2, 3), 0);  // the click itself paints nothing
  EXPECT_TRUE(form.Casing1->isVisible());
  // Cell (2, 3) starts at 30 * 2 = 60 across and 30 * 1 = 30 down. widgetPoint turns that picture
  // point into the coordinates the frame is placed in.
  EXPECT_EQ(form.Casing1->geometry(), QRect(widgetPoint(form.picBack, QPoint(60, 30)), QSize(30, 30)));
  // Starts at column 3 again, where the click happened, because that cell still needs a move to be
  // painted.
  for (int col = 3; col <= 6; ++col) moveTo(2, col);
  for (int col = 3; col <= 6; ++col) {
    EXPECT_EQ(at(2, col), cell::Box);
    EXPECT_EQ(square(form.picBack, 2, col), pic(4));
  }
  EXPECT_EQ(form.Casing1->geometry(), QRect(widgetPoint(form.picBack, QPoint(150, 30)), QSize(30, 30)));
  // The last pixel inside the board, which must still count as column 16, row 14.
  move(form.picBack, QPoint(479, 419));
  EXPECT_EQ(form.lblXY->text(), QString::fromUtf8("16，14"));
  screenshot(&form, "Form2");

  click(form.picBack, QPoint(479, 419));
  EXPECT_EQ(form.editor().PaintOn, num::False);
  EXPECT_FALSE(form.Casing1->isVisible());
  moveTo(9, 9);
  EXPECT_EQ(at(9, 9), 0);

  form.Command1[2]->click();  // 清空
  EXPECT_EQ(form.editor().MapCells, LevelCells{});
  EXPECT_EQ(square(form.picBack, 2, 3), pic(0));
  // Clearing empties the map but keeps the chosen pen.
  EXPECT_EQ(form.editor().PenCode, cell::Box);
}

TEST_F(MapWindow, SavesAndOpensByName) {
  click(form.picBack, cellCentre(1, 1));
  click(form.Pic[6], QPoint(15, 15));
  // Two men are painted on purpose: this editor has no one-man rule, and both must survive the
  // round trip.
  moveTo(4, 4);
  moveTo(4, 5);
  // The answers are used in order, the first by the save and the second by the open. They differ
  // in letter case, so opening must find the file regardless of case.
  dialogs.answers = {"MAP1.BBK", "map1.bbk"};
  form.Command1[1]->click();
  // The map is cleared between saving and opening, so the men checked below can only have come
  // from the file.
  form.Command1[2]->click();
  form.Command1[0]->click();
  EXPECT_EQ(at(4, 4), cell::ManStored);
  EXPECT_EQ(at(4, 5), cell::ManStored);
  EXPECT_EQ(square(form.picBack, 4, 5), pic(6));
  ASSERT_EQ(dialogs.shown.size(), 2u);  // two input boxes, no message
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("请输入地图名称："));
  EXPECT_EQ(dialogs.shown[0].title, QString::fromUtf8("储存地图"));
  EXPECT_EQ(dialogs.shown[1].title, QString::fromUtf8("载入地图"));
  // 224 cells of four bytes make 896.
  EXPECT_EQ(fs::file_size(home.path("BBK/MAP1.BBK")), 896u);
}

TEST_F(MapWindow, RefusesNamesOutsideTheLevelFolderAndMissingFiles) {
  dialogs.answers = {"../box.ini", "NOPE.BBK", "sub/x.bbk"};
  form.Command1[0]->click();
  form.Command1[0]->click();
  form.Command1[1]->click();
  // Each of the three attempts shows an input box and then a message, so the messages sit at the
  // odd indexes 1, 3 and 5.
  ASSERT_EQ(dialogs.shown.size(), 6u);
  EXPECT_EQ(dialogs.shown[1].title, QString::fromUtf8("地图名称错误"));
  EXPECT_EQ(dialogs.shown[1].icon, Dialogs::Icon::Warning);
  EXPECT_EQ(dialogs.shown[3].text, QString::fromUtf8("找不到 [NOPE.BBK] 档案"));
  EXPECT_EQ(dialogs.shown[3].title, QString::fromUtf8("档案错误"));
  EXPECT_EQ(dialogs.shown[3].icon, Dialogs::Icon::None);
  EXPECT_EQ(dialogs.shown[5].title, QString::fromUtf8("地图名称错误"));
  // The refused save must not create the folder named in the path either.
  EXPECT_FALSE(fs::exists(home.path("BBK/sub")));
}

TEST_F(MapWindow, OpensTheProposedLevelOneAndDrawsUnknownCodesAsNothing) {
  LevelCells level{};
  level[0] = cell::Wall;
  level[1] = 51;  // a man code this palette has no picture for
  level[2] = cell::BoxOnTarget;
  ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX1.bbk"), level));
  // The real dialogs are used here because the test checks the name the input box proposes, which
  // a scripted answer would replace.
  QtDialogs real;
  Form2 window(home.folder(), real);
  window.Form_Load();
  window.show();
  ModalAnswerer answerer;
  QString proposed;
  // The handler must be registered before the click, since the modal box holds up the click until
  // something accepts it. The proposed name is read first and then accepted unchanged.
  answerer.add([&](QWidget* w) {
    auto* in = qobject_cast<QInputDialog*>(w);
    ASSERT_TRUE(in);
    proposed = in->textValue();
    in->accept();
  });
  window.Command1[0]->click();
  EXPECT_EQ(proposed, "BOX1.BBK");
  EXPECT_EQ(answerer.seen().at(0).title, QString::fromUtf8("载入地图"));
  // The unknown code 51 stays in the map although it has no picture, so opening a file does not
  // alter its cells.
  EXPECT_EQ(window.editor().MapCells, level);
  EXPECT_EQ(square(window.picBack, 1, 1), pic(3));
  // Nothing is drawn for it: the white ground and the cell line on its left show.
  EXPECT_EQ(window.picBack->image().pixelColor(45, 15), QColor(Qt::white));
  // The second cell starts at x = 30, so this pixel lies on its left line and the one at 45 in its
  // middle.
  EXPECT_EQ(window.picBack->image().pixelColor(30, 15), window.palette().color(QPalette::Button));
  EXPECT_EQ(square(window.picBack, 1, 3), pic(5));
}

TEST_F(MapWindow, PaintingStaysOnAcrossOpeningsWithoutItsFrame) {
  click(form.picBack, cellCentre(1, 1));
  ASSERT_TRUE(form.Casing1->isVisible());
  form.Command1[3]->click();  // 退出
  EXPECT_FALSE(form.isVisible());
  // Opening again resets the map and the pen but not the painting switch. The frame stays hidden,
  // and moves do not bring it back.
  form.Form_Load();
  form.show();
  EXPECT_EQ(form.editor().PaintOn, num::True);
  EXPECT_FALSE(form.Casing1->isVisible());
  moveTo(5, 5);
  EXPECT_EQ(at(5, 5), cell::Wall);  // the first move paints at once
  EXPECT_FALSE(form.Casing1->isVisible());
  click(form.picBack, cellCentre(5, 5));
  EXPECT_EQ(form.editor().PaintOn, num::False);
}

}  // namespace
