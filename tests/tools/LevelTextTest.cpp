// Import and export of the text notation: single levels, run-length rows, collections.
#include <gtest/gtest.h>

#include "game/Board.h"
#include "game/CellCodes.h"
#include "game/LevelText.h"

#include <random>

using namespace tavimo::game;
using namespace tavimo::platform;

namespace {

// Counts cells with exactly this code: a box on a target is neither a Box nor a Target here.
int count(const LevelCells& cells, int32_t code) { return int(std::count(cells.begin(), cells.end(), code)); }

}  // namespace

TEST(LevelText, ImportsAndRoundTripsOrRefuses) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;      // empty when the level imports
    int boxes, targets, onTarget;
  } cases[] = {
      {"plain", "#####\n#@$.#\n#####", "", 1, 1, 0},
      {"box on target", "######\n#@*$.#\n######", "", 2, 2, 1},
      {"floor written - and _", "#######\n#@-$_.#\n#######", "", 1, 1, 0},
      {"ragged rows, outside found by flood fill", "  ####\n###  #\n#@$ .#\n######", "", 1, 1, 0},
      {"man on target", "#####\n#+$.#\n#.$ #\n#####", "the man stands on a target, which the level file cannot hold", 0, 0, 0},
      {"too wide", "#################\n#@$.            #\n#################",
       "the level is 17 x 3, larger than the board's 16 x 14", 0, 0, 0},
      {"too tall", "###\n#@#\n#$#\n#.#\n# #\n# #\n# #\n# #\n# #\n# #\n# #\n# #\n# #\n# #\n###",
       "the level is 3 x 15, larger than the board's 16 x 14", 0, 0, 0},
      {"two men", "######\n#@$.@#\n######", "the level has more than one man", 0, 0, 0},
      {"no man", "#####\n# $.#\n#####", "the level has no man", 0, 0, 0},
      {"strange character", "#####\n#@$x#\n#####", "unknown character 'x' in the level", 0, 0, 0},
      {"open at the end of a row", "#####\n#@$.\n#####",
       "the level is open: the man can walk out of its walls at row 2, column 4", 0, 0, 0},
      {"a gap in the top wall", "## ##\n#@$.#\n#####",
       "the level is open: the man can walk out of its walls at row 1, column 3", 0, 0, 0},
      {"open through a short row", "######\n#@$. #\n#  \n######",
       "the level is open: the man can walk out of its walls at row 2, column 2", 0, 0, 0},
      {"a box outside the walls", "#####  \n#@$.# $\n#####",
       "a box at row 2, column 7 lies outside the man's walls", 0, 0, 0},
      {"a target in a sealed room", "#######\n#@$.#.#\n#######",
       "a target at row 2, column 6 lies outside the man's walls", 0, 0, 0},
      {"a stray wall apart from the level", "#####\n#@$.#\n#####\n\n  #",
       "row 4 of the level holds no wall, so the level falls apart there", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reader that also demands closed walls; the cases about gaps and things outside the walls
    // depend on it.
    const LevelFromText l = closedLevelFromText(c.text);
    EXPECT_EQ(l.error, c.error);
    // Ends the whole test on a mismatch, so the cases after it are not run.
    ASSERT_EQ(l.ok, std::string(c.error).empty());
    if (!l.ok) continue;
    // The table's boxes and targets include those that coincide. "box on target" has 2 boxes and 2
    // targets with 1 shared, which leaves one Box, one Target and one BoxOnTarget.
    EXPECT_EQ(count(l.cells, cell::Box), c.boxes - c.onTarget);
    EXPECT_EQ(count(l.cells, cell::Target), c.targets - c.onTarget);
    EXPECT_EQ(count(l.cells, cell::BoxOnTarget), c.onTarget);
    EXPECT_EQ(count(l.cells, cell::ManStored), 1);
    // Export and import again: the same cells.
    const LevelFromText again = levelFromText(levelToText(l.cells));
    ASSERT_TRUE(again.ok) << again.error;
    // Cells are compared and not texts, since floor may be written as a blank, - or _ and the
    // export need not keep the sign.
    EXPECT_EQ(again.cells, l.cells) << levelToText(l.cells);
  }
}

TEST(LevelText, ExpandsRunLengthRows) {
  // A number repeats the character after it, and | starts a new row.
  EXPECT_EQ(expandRunLength("5#"), "#####");
  EXPECT_EQ(expandRunLength("#@$.#"), "#@$.#");
  EXPECT_EQ(expandRunLength("4#|#@$.#|4#"), "####\n#@$.#\n####");
  // Both digits form one number: twelve dashes, not a 1 followed by two.
  EXPECT_EQ(expandRunLength("12-"), std::string(12, '-'));
  // A blank can be repeated like any other character.
  EXPECT_EQ(expandRunLength("#2-$2 .#"), "#--$  .#");
}

TEST(LevelText, ReadsCollectionsWithTitlesCommentsAndRunLengthRows) {
  const std::string text =
      "; a collection\r\n"
      "\r\n"
      "; First\r\n"
      "#####\r\n"
      "#@$.#\r\n"
      "#####\r\n"
      "\r\n"
      "2\n"
      "5#|#@$.#|5#\n"
      "Title: Second\n"
      "Author: someone\n"
      "\n"
      "7#\n"
      "#@2-$.#\n"
      "7#\n";
  // Mixes what collections contain: both kinds of line ends, a title before its level as a comment
  // or after it as a Title line, and a bare number between levels.
  const auto levels = levelsOfCollection(text);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].title, "First");
  // Lines count from 1 and the first row of walls is meant, not the title above it.
  EXPECT_EQ(levels[0].line, 4);
  EXPECT_EQ(levels[1].title, "Second");
  EXPECT_EQ(levels[1].line, 9);
  // "Title: Second" belongs to the level above it and must not carry over to this one.
  EXPECT_EQ(levels[2].title, "");
  // Rows come back expanded, with - kept as written and a line end after the last.
  EXPECT_EQ(levels[2].text, "#######\n#@--$.#\n#######\n");
  const auto first = levelFromText(levels[0].text), second = levelFromText(levels[1].text);
  ASSERT_TRUE(first.ok && second.ok);
  EXPECT_EQ(first.cells, second.cells);  // the same level, once written out, once run-length
}

TEST(LevelText, CollectionsRoundTrip) {
  // One level has a box on a target, the other rows that begin with blanks.
  const auto a = levelFromText("######\n#@*$.#\n######"), b = levelFromText("  ####\n###  #\n#@$ .#\n######");
  ASSERT_TRUE(a.ok && b.ok);
  const std::string text = collectionText({{"BOX1", a.cells}, {"BOX2", b.cells}});
  EXPECT_EQ(text.substr(0, 7), "; BOX1\n");
  const auto levels = levelsOfCollection(text);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].title, "BOX1");
  EXPECT_EQ(levels[1].title, "BOX2");
  EXPECT_EQ(levelFromText(levels[0].text).cells, a.cells);
  EXPECT_EQ(levelFromText(levels[1].text).cells, b.cells);
}

namespace {

// A random level text: a walled room with random contents, sometimes with a gap in its walls,
// a ragged row, rows begun by blanks, or things left outside the walls.
std::string randomLevelText(std::mt19937& rng) {
  // Both ends are included.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int w = pick(3, 16), h = pick(3, 14);
  std::vector<std::string> rows(size_t(h), std::string(size_t(w), '#'));
  // Repeats set the odds: of 12 characters 3 are blanks and 2 are $, so a box comes up twice in 12
  // picks and an inner wall once.
  const std::string inside = "   --_$$..*#";
  for (int r = 1; r + 1 < h; ++r)
    for (int c = 1; c + 1 < w; ++c) rows[size_t(r)][size_t(c)] = inside[size_t(pick(0, int(inside.size()) - 1))];
  // The man may land anywhere, even in the outer wall, where he can make an opening. He stands on
  // a target one time in six, which the import refuses.
  rows[size_t(pick(0, h - 1))][size_t(pick(0, w - 1))] = pick(0, 5) ? '@' : '+';
  // Four of the six outcomes alter the room; 4 and 5 leave it as it is.
  switch (pick(0, 5)) {
    // The blank can also fall on the man, and the level then has none.
    case 0: rows[size_t(pick(0, h - 1))][size_t(pick(0, w - 1))] = ' '; break;   // a gap
    // The new length is at most w, so the row is cut or stays whole.
    case 1: rows[size_t(pick(0, h - 1))].resize(size_t(pick(1, w))); break;     // a short row
    case 2: rows[size_t(pick(0, h - 1))][0] = "$. "[pick(0, 2)]; break;          // at the edge
    case 3: for (auto& r : rows) r.insert(0, "  "); break;                       // blanks first
    default: break;
  }
  std::string text;
  for (const auto& r : rows) text += r + "\n";
  return text;
}

int countOf(std::string_view text, std::string_view chars) {
  return int(std::count_if(text.begin(), text.end(), [&](char c) { return chars.find(c) != std::string_view::npos; }));
}

}  // namespace

TEST(LevelText, EveryAcceptedLevelComesBackFromItsExportUnchanged) {
  // The fixed seed makes a failure come up again on the next run.
  std::mt19937 rng(20261221);
  int accepted = 0, refused = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = randomLevelText(rng);
    const LevelFromText l = closedLevelFromText(text);
    if (!l.ok) {
      ++refused;
      continue;
    }
    ++accepted;
    SCOPED_TRACE(text);
    // Nothing is lost on the way in: every box and target of the text is on the board.
    EXPECT_EQ(count(l.cells, cell::Box) + count(l.cells, cell::BoxOnTarget), countOf(text, "$*"));
    // * is both a box and a target, so it counts here and in the line above.
    EXPECT_EQ(count(l.cells, cell::Target) + count(l.cells, cell::BoxOnTarget), countOf(text, ".*+"));
    // Export, import through a collection, export again: the same text.
    const std::string exported = levelToText(l.cells);
    const auto levels = levelsOfCollection(collectionText({{"BOX1", l.cells}}));
    ASSERT_EQ(levels.size(), 1u) << exported;
    // The export must pass the strict reader too, so it may not open the walls or leave anything
    // outside them.
    const LevelFromText again = closedLevelFromText(levels[0].text);
    ASSERT_TRUE(again.ok) << again.error << "\n" << exported;
    EXPECT_EQ(levelToText(again.cells), exported);
  }
  // Both kinds were met often enough for the property to mean something.
  EXPECT_GT(accepted, 300);
  // Each kind must make up more than a tenth of the 3000 texts; otherwise the loop could pass
  // while checking next to nothing.
  EXPECT_GT(refused, 300);
}
