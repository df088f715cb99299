#pragma once
// Levels written in the common text notation: '#' wall, '@' man, '+' man on target, '$' box,
// '*' box on target, '.' target, ' ' '-' '_' floor. Cells the man cannot reach without crossing
// a wall are outside (0), found by a flood fill from the man.
#include <string>
#include <string_view>
#include <vector>

#include "LevelFile.h"

namespace tavimo::game {

struct LevelFromText {
  bool ok = false;
  std::string error;  // why the text is not a level the board can hold
  LevelCells cells{};
};

// top/left place the text's first row and column on the board (1-based); 0 centres it.
LevelFromText levelFromText(std::string_view text, int top = 0, int left = 0);

// A level brought in from a collection, centred: it must be closed (the man never walks off the
// edge of its text) and hold every box and target within the man's walls, so that its export
// gives the same level back.
LevelFromText closedLevelFromText(std::string_view text);

// The cells as text, trimmed to the level's walls; outside cells become blanks.
std::string levelToText(const LevelCells& cells);

// One level of a collection in the text notation.
struct TextLevel {
  std::string title;  // from a "Title:" line or the ';' comment before the level; may be empty
  std::string text;   // the level's rows, run-length rows expanded
  int line = 0;       // the line of the collection where the level starts (1-based)
};

// The levels of a collection: runs of level rows, apart from each other by blank lines or by
// other lines (';' comments, "Title:" and other notes). Run-length rows ("4#|#@$.#|4#") are
// expanded.
std::vector<TextLevel> levelsOfCollection(std::string_view text);

// "3#" stands for "###"; '|' ends a row.
std::string expandRunLength(std::string_view row);

// Levels as a collection: each one after a ';' comment with its title, a blank line after it.
struct TitledCells {
  std::string title;
  LevelCells cells{};
};
std::string collectionText(const std::vector<TitledCells>& levels);

}  // namespace tavimo::game
