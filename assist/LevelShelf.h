#pragma once
// Every level of the program folder for the level overview, in number order: its cells, the
// child's record from box.ini and, where the pack's table knows it, the fewest moves.
#include <string>
#include <vector>

#include "game/LevelFile.h"
#include "platform/ProgramFolder.h"

namespace tavimo::assist {

struct ShelfLevel {
  int number = 0;
  game::LevelCells cells{};
  int record = 0;  // 0: never solved
  int fewest = 0;  // 0: unknown (a level the table does not hold, or holds for other cells)
  int stars = 0;
};

// The levels the game can load: BBK\BOX<n>.bbk files of the level length, n from 1.
std::vector<ShelfLevel> readShelf(const platform::ProgramFolder& folder);

// The fewest-moves solution levels.txt holds for level n, when it still solves these cells
// (a level imported over a shipped one has other counts); else empty.
std::string packSolution(const platform::ProgramFolder& folder, int n,
                         const game::LevelCells& cells);

}  // namespace tavimo::assist
