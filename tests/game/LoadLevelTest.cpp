// Level files and the window's opening and closing steps.
#include <gtest/gtest.h>

#include "RecordingHost.h"
#include "game/CellCodes.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace {

// Tests how the game finds, checks and loads level files, and what it does when it opens, closes
// and ticks its animation. Levels are written into a temporary home from small text drawings or
// raw bytes, and a recording host keeps the titles, messages and painted cells. LoadLevel works on
// the current file number and may change it: a missing level leads to level 1, and to 0 if that is
// missing too. The settings file carries the number from one session to the next.
const char* OneBox =
    "#####\n"
    "#@$.#\n"
    "#####\n";

// Nothing is opened here: a test either sets the number and calls LoadLevel itself or goes through
// open, which reads the settings first.
struct LoadFixture : ::testing::Test {
  TempHome home;
  RecordingHost host;
  Game game{home.folder(), host};
};

// A result of 1 means that a level was loaded and 0 that none was. The expected number is the one
// the game holds afterwards.
struct LoadCase {
  const char* name;
  int fileNum;
  std::vector<int> present;  // level files that exist (as OneBox)
  int expectResult, expectFileNum;
};

class LoadLevelTable : public LoadFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadLevelTable, FallsBackToLevelOneThenToNone) {
  const LoadCase& c = GetParam();
  for (int n : c.present) writeLevel(home, n, OneBox);
  game.setFileNum(int16_t(c.fileNum));
  EXPECT_EQ(game.LoadLevel(), c.expectResult);
  EXPECT_EQ(game.fileNum(), c.expectFileNum);
  // The title is set on success and names the level really loaded, not the one asked for.
  if (c.expectResult == 1) EXPECT_EQ(host.titles.back(), std::to_string(c.expectFileNum) + "关");
  else EXPECT_TRUE(host.titles.empty());
}

// With 7 asked for and 1 and 3 present, the game goes straight to 1. With just 3 present it ends
// with 0, so it does not search for other levels.
INSTANTIATE_TEST_SUITE_P(, LoadLevelTable, ::testing::Values(
    LoadCase{"present", 3, {1, 3}, 1, 3},
    LoadCase{"missingFallsBackToOne", 7, {1, 3}, 1, 1},
    LoadCase{"zero", 0, {1}, 1, 1},
    LoadCase{"negative", -4, {1}, 1, 1},
    LoadCase{"noLevelOne", 7, {3}, 0, 0},
    LoadCase{"nothingAtAll", 1, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadFixture, LengthRuleAccepts894To898Bytes) {
  writeLevel(home, 1, OneBox);
  const std::string full = home.readFile("BBK/BOX1.bbk");
  ASSERT_EQ(full.size(), 896u);
  for (int size : {893, 894, 895, 896, 897, 898, 899, 900}) {
    // Shorter sizes cut the level and longer ones add zero bytes, so the length alone decides the
    // outcome.
    std::string content = full.substr(0, std::min<size_t>(size, 896));
    content.resize(size_t(size), '\0');
    home.writeFile("BBK/BOX2.bbk", content);
    game.setFileNum(2);
    const bool accepted = size >= 894 && size <= 898;
    EXPECT_EQ(game.LoadLevel(), accepted ? 1 : 0) << size << " bytes";
    // A file of the wrong length is not treated as missing: the number stays 2 although level 1 is
    // there to fall back to.
    EXPECT_EQ(game.fileNum(), 2);
  }
}

TEST_F(LoadFixture, ShortFileReadsMissingLastCellAsOutside) {
  LevelCells cells = cellsOf(OneBox);
  // The last cell fills bytes 892 to 895. Cutting at 894 leaves half of it, including the low byte
  // that holds the wall's 1, so the test fails if the half cell is used.
  cells[223] = cell::Wall;
  std::filesystem::create_directories(home.path("BBK"));
  ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX1.bbk"), cells));
  home.writeFile("BBK/BOX1.bbk", home.readFile("BBK/BOX1.bbk").substr(0, 894));
  game.setFileNum(1);
  ASSERT_EQ(game.LoadLevel(), 1);
  EXPECT_EQ(game.board().at(14, 16), cell::Outside);
  EXPECT_EQ(game.board().at(2, 2), cell::ManStored);
}

TEST_F(LoadFixture, RejectedFileKeepsBoardTitleAndLevelCopy) {
  writeLevel(home, 1, OneBox);
  game.setFileNum(1);
  ASSERT_EQ(game.LoadLevel(), 1);
  const Board before = game.board();
  home.writeFile("BBK/BOX2.bbk", std::string(900, '\1'));
  game.setFileNum(2);
  // Clears the man's position before the load. A rejected file leaves the old board on show, but
  // the position stays 0.
  game.prepareLoad();
  EXPECT_EQ(game.LoadLevel(), 0);
  EXPECT_EQ(game.board(), before);
  EXPECT_EQ(game.levelCopy(), before);
  EXPECT_EQ(host.titles.back(), "1关");
  EXPECT_EQ(game.manRow(), 0);
}

TEST_F(LoadFixture, ManCountsAndBoxes) {
  // Two men: the later one in reading order is the man. Boxes on targets do not count.
  LevelCells cells = cellsOf("######\n#@*.$#\n#    #\n######\n");
  // Index 16 * 2 + 3 = 35 is row 3, column 4 counted from 1. This man comes after the one at (2,
  // 2) in reading order.
  cells[16 * 2 + 3] = cell::ManStored;
  std::filesystem::create_directories(home.path("BBK"));
  ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX1.bbk"), cells));
  cells = {};
  cells[0] = cell::Floor;
  ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX2.bbk"), cells));

  game.setFileNum(1);
  ASSERT_EQ(game.LoadLevel(), 1);
  EXPECT_EQ(game.manRow(), 3);
  EXPECT_EQ(game.manCol(), 4);
  // The drawing has one loose box and one already on its target, so one is left to do.
  EXPECT_EQ(game.boxesLeft(), 1);
  EXPECT_EQ(game.board().at(2, 2), cell::ManStored);  // the other man stays as a picture

  game.setFileNum(2);
  // Without this step the position from level 1 could remain, as the new level has no man to
  // replace it.
  game.prepareLoad();
  ASSERT_EQ(game.LoadLevel(), 1);  // no man: loaded, but the man has no position
  EXPECT_EQ(game.manRow(), 0);
  EXPECT_EQ(game.manCol(), 0);
  EXPECT_EQ(game.boxesLeft(), 0);
}

TEST_F(LoadFixture, FileNameCaseDoesNotMatter) {
  writeLevel(home, 1, OneBox);
  // Both the folder and the file change their letter case, so each part of the path must be
  // matched without regard to it.
  std::filesystem::rename(home.path("BBK"), home.path("bbk"));
  std::filesystem::rename(home.path("bbk/BOX1.bbk"), home.path("bbk/box1.BBK"));
  game.setFileNum(1);
  EXPECT_EQ(game.LoadLevel(), 1);
}

TEST_F(LoadFixture, FirstStartCreatesTheSettingsFileAndLoadsLevelOne) {
  writeLevel(home, 1, OneBox);
  game.open();
  // The whole text is compared, so the order of sections and the starting values are fixed: level
  // 1, sound off.
  EXPECT_EQ(home.readFile("box.ini"), "[box]\nbox1=0\n[score]\nlastscore=1\n[sound]\nsound=0\n");
  EXPECT_EQ(game.fileNum(), 1);
  EXPECT_FALSE(game.soundOn());
  EXPECT_FALSE(host.soundChecked);
  EXPECT_EQ(host.titles, (std::vector<std::string>{"1关", "1"}));  // the bare number wins
  EXPECT_TRUE(host.animation);
  // The board is painted twice, 448 cells in all.
  EXPECT_EQ(host.cells.size(), 2u * 224);  // the cleared board, then the level
}

TEST_F(LoadFixture, OpeningResumesTheSavedLevelAndClosingSavesIt) {
  writeLevel(home, 1, OneBox);
  writeLevel(home, 2, OneBox);
  home.writeFile("box.ini", "; parent's note\n[Score]\nLastScore=2\n[sound]\nsound=True\n");
  game.open();
  EXPECT_EQ(game.fileNum(), 2);
  EXPECT_TRUE(game.soundOn());
  // Sets the number without loading anything; closing writes it as it stands.
  game.setFileNum(9);  // a missing level chosen meanwhile would fall back; closing saves what is current
  game.close();
  // Just the value changes: the comment line, the spelling of the keys and the other section are
  // kept.
  EXPECT_EQ(home.readFile("box.ini"), "; parent's note\n[Score]\nLastScore=9\n[sound]\nsound=True\n");
}

TEST_F(LoadFixture, MissingResumeLevelFallsBackToOneAndIsSavedAsOne) {
  writeLevel(home, 1, OneBox);
  // Level 42 does not exist, so opening falls back to 1, and closing then replaces the 42.
  home.writeFile("box.ini", "[score]\nlastscore=42\n");
  game.open();
  EXPECT_EQ(game.fileNum(), 1);
  game.close();
  EXPECT_NE(home.readFile("box.ini").find("lastscore=1\n"), std::string::npos);
}

TEST_F(LoadFixture, NoLevelAtAllShowsTheMessageAndStaysStill) {
  game.open();
  ASSERT_EQ(host.messages, std::vector<std::string>{"没有可以过的关！"});
  EXPECT_EQ(host.messageTitles[0], "砚舟推箱子");
  EXPECT_EQ(game.fileNum(), 0);
  // With no man to move, the animation timer is not started.
  EXPECT_FALSE(host.animation);
  EXPECT_TRUE(host.titles.empty());
}

TEST_F(LoadFixture, AnimationTickShowsOldFrameAndStoresTheOther) {
  writeLevel(home, 1, OneBox);
  game.open();
  // Drops the cells painted while opening, so the last record belongs to the tick.
  host.cells.clear();
  game.animationTick();
  // A tick paints the code the board holds and then stores the other frame. The first tick shows
  // 57 and leaves 58, and the second shows 58 and leaves 57.
  EXPECT_EQ(host.cells.back(), std::make_tuple(2, 2, 57));
  EXPECT_EQ(game.board().at(2, 2), 58);
  EXPECT_EQ(host.textRow, 2);
  EXPECT_EQ(host.textCol, 2);
  game.animationTick();
  EXPECT_EQ(host.cells.back(), std::make_tuple(2, 2, 58));
  EXPECT_EQ(game.board().at(2, 2), 57);
  EXPECT_TRUE(host.animation);
}

TEST_F(LoadFixture, AnimationTickWithoutManStopsTheTimerAndWritesNothing) {
  game.open();  // no level
  // Switched on by hand, because opening without a level leaves it off and the test needs to see
  // the tick stop it.
  host.animation = true;
  game.animationTick();
  EXPECT_FALSE(host.animation);
  // The row is still -1, so the tick wrote no text.
  EXPECT_EQ(host.textRow, -1);
}

}  // namespace
