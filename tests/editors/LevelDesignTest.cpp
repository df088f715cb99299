// The level designer's rules: placing, the one-man rule, the checks and the save numbering.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <vector>

#include "TempHome.h"
#include "editors/LevelDesign.h"
#include "game/CellCodes.h"
#include "game/LevelFile.h"

using namespace tavimo::editors;
using namespace tavimo::game;
using namespace tavimo::platform;

namespace {

namespace fs = std::filesystem;

// Tests the level designer without a window: LevelDesign gets palette choices and presses, and
// reports what it would draw or say through a host that merely records the calls. The fixture
// turns cells into pixel positions, so the tests also cover the way from a point to a cell. A
// design is drawn, checked and saved into a BBK folder of a temporary home; a successful save
// empties the board, so a second save needs a new drawing. The refusals and the file numbering run
// as tables of cases.
struct RecordingDesignHost : DesignHost {
  // Row, column and code in the order of the calls; one test relies on that order.
  std::vector<std::tuple<int, int, int32_t>> painted;
  std::vector<int32_t> previews;
  int gridLines = 0;
  std::vector<std::pair<std::string, Icon>> messages;
  void paintCell(int r, int c, int32_t code) override { painted.emplace_back(r, c, code); }
  void paintPreview(int32_t code) override { previews.push_back(code); }
  void drawGridLines() override { ++gridLines; }
  void showMessage(const std::string& t, Icon i) override { messages.emplace_back(t, i); }
};

// Palette images: 0 outside, 1 floor, 2 target, 3 wall, 4 box, 5 box on target, 6 man.
enum Pic { Outside, Floor, Target, Wall, Box, BoxOnTarget, Man };

// ResetDesign in SetUp already paints the whole board through the host. Tests that look at painted
// cells therefore clear the record first.
struct DesignFixture : ::testing::Test {
  TempHome home;
  RecordingDesignHost host;
  LevelDesign design{home.folder(), host};

  void SetUp() override {
    fs::create_directories(home.path("BBK"));
    design.ResetDesign();
  }
  // Aims at the middle of the cell, with rows and columns counted from 1. Row 2, column 3 becomes
  // x = 30 * 2 + 15 = 75 and y = 30 * 1 + 15 = 45.
  void put(Pic pic, int row, int col) {
    design.choose(pic);
    design.press(30.0 * (col - 1) + 15, 30.0 * (row - 1) + 15);
  }
  // Has the one man and the equal number of boxes and targets that saving asks for; the wall is
  // not needed for that.
  void drawValid() {
    put(Wall, 1, 1);
    put(Man, 2, 2);
    put(Box, 2, 3);
    put(Target, 2, 4);
  }
  std::string lastMessage() const { return host.messages.empty() ? "" : host.messages.back().first; }
};

TEST_F(DesignFixture, ResetClearsTheBoardAndDrawsTheGrid) {
  drawValid();
  // Empties the records in place, so the counts below belong to the single reset that follows.
  host = {};
  design.SaveFlag = 2;
  design.ResetDesign();
  EXPECT_EQ(design.SaveFlag, 1);
  EXPECT_EQ(design.DesignGrid, Board{});
  // 14 rows of 16 columns, each cell painted once with the outside tile.
  EXPECT_EQ(host.painted.size(), 224u);
  for (const auto& [r, c, code] : host.painted) EXPECT_EQ(code, cell::Outside);
  EXPECT_EQ(host.previews, std::vector<int32_t>{cell::Outside});
  EXPECT_EQ(host.gridLines, 1);
  EXPECT_EQ(design.SelectedCode, 0);
  // Column 0 means that no man stands on the board, as real columns start at 1.
  EXPECT_EQ(design.DesignManCol, 0);
}

TEST_F(DesignFixture, PaletteSelectsItsCode) {
  // The palette order differs from the stored codes: picture 3, the wall, is stored as 1, and
  // picture 1, the floor, as 2.
  const int32_t expected[] = {0, 2, 4, 1, 3, 7, 57};
  for (int i = 0; i < 7; ++i) {
    design.choose(i);
    EXPECT_EQ(design.SelectedCode, expected[i]);
    EXPECT_EQ(host.previews.back(), expected[i]);
  }
}

TEST_F(DesignFixture, SecondManLeavesFloorWhereTheFirstStood) {
  // The box is put down first so that the test can tell floor from a restored box once the man has
  // left.
  put(Box, 3, 3);
  put(Man, 3, 3);
  host.painted.clear();
  put(Man, 5, 6);
  EXPECT_EQ(design.DesignGrid.at(3, 3), cell::Floor);  // not the box it covered
  EXPECT_EQ(design.DesignGrid.at(5, 6), cell::ManStored);
  EXPECT_EQ(design.DesignManRow, 5);
  EXPECT_EQ(design.DesignManCol, 6);
  using P = std::tuple<int, int, int32_t>;
  // The new man is painted before the old cell is turned into floor.
  EXPECT_EQ(host.painted, (std::vector<P>{{5, 6, 57}, {3, 3, cell::Floor}}));

  // Here the old and the new cell are the same. Turning the old cell into floor would wipe out the
  // man just placed, so that step must not happen.
  put(Man, 5, 6);  // onto his own cell: he stays
  EXPECT_EQ(design.DesignManRow, 5);
  EXPECT_EQ(design.DesignManCol, 6);
  EXPECT_EQ(design.DesignGrid.count(cell::ManStored), 1);
}

TEST_F(DesignFixture, AnotherTileOnTheManRemovesHim) {
  put(Man, 4, 4);
  put(Wall, 4, 4);
  // Overwriting the man must also clear his remembered position, so that the save finds no man.
  EXPECT_EQ(design.DesignManCol, 0);
  EXPECT_FALSE(design.save(0));
  EXPECT_EQ(lastMessage(), "没有人的游戏！");
}

// One refused design: the tiles are placed in the listed order, and name becomes the label of the
// case in the test output.
struct Refusal {
  const char* name;
  std::vector<std::tuple<Pic, int, int>> tiles;
  const char* message;
};

class DesignRefusals : public DesignFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DesignRefusals, NothingIsWrittenAndTheDesignStays) {
  for (const auto& [pic, r, c] : GetParam().tiles) put(pic, r, c);
  // Copied after the tiles are placed, to show that a refused save keeps the drawing for
  // correction.
  const Board before = design.DesignGrid;
  EXPECT_FALSE(design.save(0));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].first, GetParam().message);
  EXPECT_EQ(host.messages[0].second, DesignHost::Icon::Critical);
  EXPECT_EQ(design.DesignGrid, before);
  EXPECT_EQ(design.SaveFlag, 1);
  EXPECT_TRUE(fs::is_empty(home.path("BBK")));
}

// A box already on a target counts neither as a box nor as a target. In the last case that leaves
// one box against no targets.
INSTANTIATE_TEST_SUITE_P(, DesignRefusals, ::testing::Values(
    Refusal{"empty", {}, "没有人的游戏！"},
    Refusal{"noMan", {{Box, 1, 1}, {Target, 1, 2}}, "没有人的游戏！"},
    Refusal{"moreBoxes", {{Man, 1, 1}, {Box, 1, 2}, {Box, 1, 3}, {Target, 1, 4}},
            "箱子数和放箱子的地方数不等！"},
    Refusal{"boxOnTargetIsNoTarget", {{Man, 1, 1}, {Box, 1, 2}, {BoxOnTarget, 1, 3}},
            "箱子数和放箱子的地方数不等！"}),
    [](const auto& info) { return info.param.name; });

// The level files already there, the number of the level being played, and the names expected from
// two saves in a row.
struct Numbering {
  const char* name;
  std::vector<std::string> present;  // files in BBK
  int fileNum;
  const char* first;
  const char* second;
};

class SaveNumbering : public DesignFixture, public ::testing::WithParamInterface<Numbering> {};

TEST_P(SaveNumbering, TakesTheNextFreeNumberAfterTheLevelPlayed) {
  // The contents are just zeros, since these cases turn on the file names.
  for (const std::string& f : GetParam().present) home.writeFile("BBK/" + f, std::string(896, '\0'));
  drawValid();
  ASSERT_TRUE(design.save(GetParam().fileNum));
  EXPECT_EQ(lastMessage(), std::string("设计已经保存到文件") + GetParam().first + "中！");
  EXPECT_EQ(host.messages.back().second, DesignHost::Icon::Information);
  EXPECT_TRUE(fs::exists(home.path("BBK/") + GetParam().first));
  // Drawn again because the first save emptied the board. The level number stays the same, so the
  // second save must step past the file just written.
  drawValid();
  ASSERT_TRUE(design.save(GetParam().fileNum));
  EXPECT_EQ(lastMessage(), std::string("设计已经保存到文件") + GetParam().second + "中！");
}

// Builds names such as BOX1.bbk and BOX2.bbk, with both ends of the range included.
std::vector<std::string> levels(int from, int to, const char* prefix = "BOX") {
  std::vector<std::string> v;
  for (int n = from; n <= to; ++n) v.push_back(prefix + std::to_string(n) + ".bbk");
  return v;
}

// The search starts one above the level played and skips names in use. With level 120 played and
// files 1 to 50 present the result is 121, although 51 is free. With level 6 played, BOX7.BBK and
// box8.bbk are both taken whatever their letter case, which gives 9.
INSTANTIATE_TEST_SUITE_P(, SaveNumbering, ::testing::Values(
    Numbering{"afterAHundred", levels(1, 100), 5, "box101.bbk", "box102.bbk"},
    Numbering{"neverBelowTheLevelPlayed", levels(1, 50), 120, "box121.bbk", "box122.bbk"},
    Numbering{"noLevelLoaded", {}, 0, "box1.bbk", "box2.bbk"},
    Numbering{"letterCaseDoesNotMatter", {"BOX7.BBK", "box8.bbk"}, 6, "box9.bbk", "box10.bbk"}),
    [](const auto& info) { return info.param.name; });

TEST_F(DesignFixture, SavedFileHoldsTheGridInLevelOrder) {
  // The tiles stand in the corners and near the middle, so swapped rows and columns would show.
  // One box and one target keep the design valid.
  put(Man, 1, 1);
  put(Wall, 1, 16);
  put(Box, 14, 1);
  put(Target, 14, 16);
  put(BoxOnTarget, 7, 8);
  // Taken before the save, which empties the grid.
  const LevelCells expected = design.DesignGrid.cells();
  ASSERT_TRUE(design.save(0));
  EXPECT_EQ(design.SaveFlag, 2);
  EXPECT_EQ(design.DesignGrid, Board{});  // emptied for the next design

  const std::string bytes = home.readFile("BBK/box1.bbk");
  ASSERT_EQ(bytes.size(), 896u);
  EXPECT_EQ(bytes.substr(60, 4), std::string("\x01\x00\x00\x00", 4));  // row 1, column 16
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x39\x00\x00\x00", 4));   // the man, 57
  // Read back by the name the game itself uses for level 1, which ties the designer's file naming
  // to the game's.
  const LevelRead read = readLevelFile(home.folder().file(levelFileName(1)));
  ASSERT_EQ(read.status, LevelReadStatus::Ok);  // the game finds it as its level 1
  EXPECT_EQ(read.cells, expected);
}

TEST_F(DesignFixture, ADesignWithoutBoxesSaves) {
  put(Wall, 1, 1);
  put(Floor, 1, 2);
  // A finished box adds nothing to either count, so zero boxes meet zero targets and the man alone
  // is enough.
  put(BoxOnTarget, 1, 3);
  put(Man, 1, 4);
  EXPECT_TRUE(design.save(0));
}

TEST_F(DesignFixture, PressesBesideTheCellsDoNothing) {
  design.choose(Wall);
  host.painted.clear();
  // Positions go to the nearest whole pixel before the cell is worked out: 479.6 becomes 480 and
  // is outside, while 479.4 below becomes 479 and still hits column 16. In the same way -0.6
  // becomes -1.
  for (auto [x, y] : std::vector<std::pair<double, double>>{
           {480, 10}, {481, 10}, {479.6, 10}, {10, 420}, {10, 421.5}, {-0.6, 10}, {10, -3}})
    design.press(x, y);
  EXPECT_TRUE(host.painted.empty());
  EXPECT_EQ(design.DesignGrid, Board{});
  design.press(479.4, 419.4);  // still the last cell
  EXPECT_EQ(design.DesignGrid.at(14, 16), cell::Wall);
}

TEST_F(DesignFixture, ASaveThatCannotBeWrittenReportsNoSuccess) {
  fs::remove_all(home.path("BBK"));
  // The first round has no BBK at all, the second a plain file of that name. The second can create
  // that file because the failed save left nothing behind.
  for (bool folderIsAFile : {false, true}) {
    if (folderIsAFile) home.writeFile("BBK", "not a folder");
    host.messages.clear();
    // In the second round this draws over the kept design and gives the same board.
    drawValid();
    const Board before = design.DesignGrid;
    EXPECT_FALSE(design.save(0));
    ASSERT_EQ(host.messages.size(), 1u);
    // Finding the text at position 0 is a test for the beginning of the message; whatever follows
    // it is left open.
    EXPECT_EQ(host.messages[0].first.rfind("设计无法保存到文件box1.bbk中！", 0), 0u) << host.messages[0].first;
    EXPECT_EQ(host.messages[0].second, DesignHost::Icon::Critical);
    EXPECT_EQ(design.SaveFlag, 1);
    EXPECT_EQ(design.DesignGrid, before);
  }
}

}  // namespace
