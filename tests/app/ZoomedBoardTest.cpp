// The main window zoomed (the test runs with Qt's scale factor 1.5 and 2): presses are still
// taken in board pixels, and the board is drawn from the 2x tiles, pixel for pixel.
#include <gtest/gtest.h>

#include <QTest>

#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/Form1.h"
#include "game/BoardView.h"
#include "game/LevelFile.h"
#include "game/LevelText.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"

using namespace tavimo::app;
using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::playroom;

namespace {

struct SilentSound : SoundPlayer {
  void play(const std::string&) override {}
  void beep() override {}
};

struct ZoomedBoardTest : ::testing::Test {
  TempHome home;
  ScriptedDialogs dialogs;
  SilentSound sound;
  Random random;
  std::unique_ptr<Form1> form;

  void SetUp() override {
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    ASSERT_GT(scale, 1.0) << "runs zoomed only";
    std::filesystem::create_directories(home.path("BBK"));
    ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX1.bbk"), levelFromText("########\n"
                                                                         "#@     #\n"
                                                                         "#   $ .#\n"
                                                                         "#      #\n"
                                                                         "########\n", 2, 2).cells));
    home.writeFile("box.ini", "[sound]\nsound=0\n");
    form = std::make_unique<Form1>(home.folder(), dialogs, sound, random);
    form->Form_Load();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_DOUBLE_EQ(form->board()->devicePixelRatioF(), scale);
  }
  Game& game() { return form->game(); }
};

TEST_F(ZoomedBoardTest, APressOnACellWalksThere) {
  // Points in board pixels: the first and the last pixel of a cell, and its middle.
  const struct { QPoint at; int row, col; } presses[] = {
      {{120, 90}, 4, 5}, {{239, 89}, 3, 8}, {{75, 135}, 5, 3}, {{60, 119}, 4, 3}};
  for (const auto& p : presses) {
    QTest::mouseClick(form->board(), Qt::LeftButton, {}, p.at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->walking(); }, 5000));
    QTest::qWait(120);
    EXPECT_EQ(game().manRow(), p.row) << p.at.x() << "," << p.at.y();
    EXPECT_EQ(game().manCol(), p.col) << p.at.x() << "," << p.at.y();
  }
}

TEST_F(ZoomedBoardTest, TheBoardIsDrawnFromTheSharpTiles) {
  const QImage& board = form->board()->image();
  const qreal dpr = form->board()->devicePixelRatioF();
  EXPECT_EQ(board.size(), QSize(480, 420) * dpr);
  if (dpr != 2) return;  // between scales the tiles are resampled
  const QImage wall = QImage(":/tiles/pic3@2x.png").convertToFormat(QImage::Format_RGB32);
  const QImage box = QImage(":/tiles/pic4@2x.png").convertToFormat(QImage::Format_RGB32);
  // The level's top-left corner is a wall at cell (2, 2); its box at (4, 6).
  EXPECT_EQ(board.copy(60, 60, 60, 60).convertToFormat(QImage::Format_RGB32), wall);
  EXPECT_EQ(board.copy(300, 180, 60, 60).convertToFormat(QImage::Format_RGB32), box);
}

}  // namespace
