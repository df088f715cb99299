#pragma once
// levels.txt: one line per shipped level with its size, boxes and optimal counts, so the ramp
// of the pack can be read at a glance and a test can check the files against it.
#include <optional>
#include <string>
#include <vector>

namespace tavimo::solver {

struct LevelInfo {
  int level = 0;
  int width = 0, height = 0;  // with the walls
  int boxes = 0;
  int floor = 0;              // cells inside the walls
  int moves = 0, pushes = 0;  // the optimal solution: fewest moves, then fewest pushes
  std::string solution;       // l u r d, upper case for a push
};

std::string formatLevelTable(const std::vector<LevelInfo>& levels);

// Nothing when a line is not in the table's form; comment lines start with '#'.
std::optional<std::vector<LevelInfo>> parseLevelTable(const std::string& text, std::string* error = nullptr);

}  // namespace tavimo::solver
