// The levels the overview lists, with the child's records, the fewest moves and the stars.
#include <gtest/gtest.h>

#include "TempHome.h"
#include "assist/LevelShelf.h"
#include "game/LevelText.h"

using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;

namespace {

const ShelfLevel* find(const std::vector<ShelfLevel>& shelf, int n) {
  for (const ShelfLevel& l : shelf)
    if (l.number == n) return &l;
  return nullptr;
}

}  // namespace

TEST(LevelShelf, EveryLevelInNumberOrderWithItsStars) {
  TempHome home;
  home.copyFromProgram("BBK");
  // Level 2's fewest is 4, level 3's and 4's 6 (levels.txt).
  home.writeFile("box.ini", "[box]\nbox2=4\nbox3=9\nbox4=10\nbox101=5\n");
  const LevelFromText design = levelFromText("#####\n#@$.#\n#####");
  ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX101.bbk"), design.cells));
  ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX7.bbk"), design.cells));  // a design over a shipped level
  home.writeFile("BBK/box120.BBK", std::string(896, '\0'));               // any letter case, as the game finds it
  home.writeFile("BBK/BOX102.bbk", "short");                              // the game refuses it
  home.writeFile("BBK/BOX0103.bbk", std::string(896, '\0'));              // not a name the game asks for

  const std::vector<ShelfLevel> shelf = readShelf(home.folder());
  std::vector<int> numbers;
  for (const ShelfLevel& l : shelf) numbers.push_back(l.number);
  ASSERT_EQ(shelf.size(), 102u);
  EXPECT_EQ(numbers.front(), 1);
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
  EXPECT_EQ(numbers[100], 101);
  EXPECT_EQ(numbers[101], 120);

  const struct {
    int level, record, fewest, stars;
  } cases[] = {
      {2, 4, 4, 3},     // equal to the fewest
      {3, 9, 6, 2},     // half again as many
      {4, 10, 6, 1},    // more
      {5, 0, 8, 0},     // never solved
      {101, 5, 0, 0},   // a design: its fewest is not known
      {7, 0, 0, 0},     // the pack's counts belong to the level that was there before
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const ShelfLevel* l = find(shelf, c.level);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->record, c.record);
    EXPECT_EQ(l->fewest, c.fewest);
    EXPECT_EQ(l->stars, c.stars);
  }
  EXPECT_EQ(find(shelf, 101)->cells, design.cells);
  // The solution the hint follows from a level's start: only for the cells it was found for.
  EXPECT_EQ(packSolution(home.folder(), 1, find(shelf, 1)->cells), "LLL");
  EXPECT_EQ(packSolution(home.folder(), 7, find(shelf, 7)->cells), "");
  EXPECT_EQ(packSolution(home.folder(), 101, find(shelf, 101)->cells), "");
}

TEST(LevelShelf, NoLevelFolderGivesAnEmptyShelf) {
  TempHome home;
  EXPECT_TRUE(readShelf(home.folder()).empty());
}

TEST(LevelShelf, TheChildsDesignsJoinTheShippedLevels) {
  TempHome shipped, child;
  shipped.copyFromProgram("BBK");
  child.writeFile("box.ini", "[box]\nbox2=4\nbox101=5\n");
  std::filesystem::create_directories(child.path("bbk"));
  ASSERT_TRUE(writeLevelFile(child.path("bbk/box101.bbk"), levelFromText("#####\n#@$.#\n#####").cells));

  const std::vector<ShelfLevel> shelf = readShelf(ProgramFolder(child.path(), shipped.path()));
  ASSERT_EQ(shelf.size(), 101u);
  EXPECT_EQ(shelf.back().number, 101);
  EXPECT_EQ(shelf.back().record, 5);
  EXPECT_EQ(find(shelf, 2)->stars, 3);  // the shipped table's counts, the child's record
}
