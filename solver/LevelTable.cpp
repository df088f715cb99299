/*
 * Writes level records as an aligned text table and reads such a table back. Reading goes by
 * whitespace, not by column position, and the first malformed line rejects the whole text.
 */
#include "LevelTable.h"

#include <cstdio>
#include <sstream>

namespace tavimo::solver {

std::string formatLevelTable(const std::vector<LevelInfo>& levels) {
  std::string out =
      "# The level pack: BOX<level>.bbk. Size with the walls; floor = cells inside them.\n"
      "# moves/pushes: the solver's optimum (fewest moves, then fewest pushes) and its solution\n"
      "# in l u r d, upper case for a push.\n"
      "# level  size   boxes  floor  moves  pushes  solution\n";
  for (const auto& l : levels) {
    char line[96];
    // The height is padded on its right, so a size such as " 8x9 " stays one word for the parser.
    std::snprintf(line, sizeof line, "%7d  %2dx%-2d  %5d  %5d  %5d  %6d  ", l.level, l.width, l.height,
                  l.boxes, l.floor, l.moves, l.pushes);
    // The solution can be of any length, so it is appended outside the fixed buffer.
    out += line + l.solution + "\n";
  }
  return out;
}

std::optional<std::vector<LevelInfo>> parseLevelTable(const std::string& text, std::string* error) {
  std::vector<LevelInfo> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    LevelInfo l;
    std::string size;
    char x = 0;
    fields >> l.level >> size >> l.boxes >> l.floor >> l.moves >> l.pushes >> l.solution;
    // "12x9" is split into 12, 'x' and 9.
    std::istringstream sizeFields(size);
    sizeFields >> l.width >> x >> l.height;
    // An absent solution also fails here, since its read finds no word.
    if (!fields || !sizeFields || x != 'x') {
      if (error) *error = "line " + std::to_string(number) + " is not a level line: " + line;
      return std::nullopt;
    }
    out.push_back(l);
  }
  return out;
}

}  // namespace tavimo::solver
