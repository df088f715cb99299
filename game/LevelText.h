#pragma once
// Levels written in the common text notation: '#' wall, '@' man, '+' man on target, '$' box,
// '*' box on target, '.' target, ' ' '-' '_' floor. Cells the man cannot reach without crossing
// a wall are outside (0), found by a flood fill from the man.
#include <string>
#include <string_view>

#include "LevelFile.h"

struct LevelFromText {
  bool ok = false;
  std::string error;  // why the text is not a level the board can hold
  LevelCells cells{};
};

// top/left place the text's first row and column on the board (1-based); 0 centres it.
LevelFromText levelFromText(std::string_view text, int top = 0, int left = 0);

// The cells as text, trimmed to the level's walls; outside cells become blanks.
std::string levelToText(const LevelCells& cells);
