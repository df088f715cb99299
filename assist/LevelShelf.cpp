/*
 * Reads the level folder into a sorted list, joining each loadable level with its record from the
 * ini file and its fewest moves from the pack's table. A table entry counts only after its
 * solution has been replayed on the cells actually in the file, since a level may have been
 * replaced under the same number. packSolution applies the same test before handing a solution
 * out.
 */
#include "LevelShelf.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Stars.h"
#include "game/Module1.h"
#include "platform/Numbers.h"
#include "solver/LevelTable.h"
#include "solver/Solver.h"

using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::solver;

namespace tavimo::assist {

namespace {

// n for "BOX<n>.bbk" in any letter case, as the game spells level n; 0 for any other name.
int levelNumberOf(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // The shortest valid name, "box1.bbk", has eight characters.
  if (lower.size() < 8 || lower.compare(0, 3, "box") != 0 || lower.compare(lower.size() - 4, 4, ".bbk") != 0)
    return 0;
  // Seven characters are fixed, three before the digits and four after, so "box12.bbk" leaves
  // "12".
  const std::string digits = lower.substr(3, lower.size() - 7);
  // At most five digits keep std::stoi in range. A leading zero is refused, so "box01.bbk" is not
  // taken for level 1.
  if (digits.empty() || digits.size() > 5 || digits[0] == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  const int n = std::stoi(digits);
  return n <= 32767 ? n : 0;  // the game's level number is a 16-bit integer
}

std::map<int, LevelInfo> packTable(const ProgramFolder& folder) {
  std::ifstream in(folder.resolve("\\BBK\\levels.txt"));
  std::stringstream text;
  text << in.rdbuf();
  std::map<int, LevelInfo> byLevel;
  // A table that cannot be opened or parsed gives an empty map, so its levels merely have no known
  // fewest count. If a level is listed twice, the later entry wins.
  if (const auto table = parseLevelTable(text.str()))
    for (const LevelInfo& l : *table) byLevel[l.level] = l;
  return byLevel;
}

bool stillSolves(const LevelInfo& info, const LevelCells& cells) {
  const ReplayResult r = replay(cells, info.solution);
  // The counted moves must equal the table's figure too, because that figure is what the stars are
  // measured against.
  return r.ok && r.solved && r.moveCount == info.moves;
}

}  // namespace

std::vector<ShelfLevel> readShelf(const ProgramFolder& folder) {
  std::vector<int> numbers;
  for (const std::string& name : folder.names("\\BBK"))  // the child's and the shipped levels
    if (const int n = levelNumberOf(name); n > 0) numbers.push_back(n);
  std::sort(numbers.begin(), numbers.end());
  // Names that differ only in letter case give the same number, and such a level must appear once.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

  const auto table = packTable(folder);
  const std::string ini = folder.file("box.ini");
  std::vector<ShelfLevel> shelf;
  for (int n : numbers) {
    const LevelRead read = readLevelFile(folder.file(levelFileName(n)));
    if (read.status != LevelReadStatus::Ok) continue;  // the game would not load it either
    ShelfLevel l;
    l.number = n;
    l.cells = read.cells;
    l.record = num::toInt16(num::leadingNumber(ReadIni("box", "box" + std::to_string(n), "0", ini)));
    // Otherwise fewest stays 0, for which starsFor gives no stars whatever the record.
    if (auto it = table.find(n); it != table.end() && stillSolves(it->second, l.cells)) l.fewest = it->second.moves;
    l.stars = starsFor(l.record, l.fewest);
    shelf.push_back(l);
  }
  return shelf;
}

std::string packSolution(const ProgramFolder& folder, int n, const LevelCells& cells) {
  const auto table = packTable(folder);
  const auto it = table.find(n);
  return it != table.end() && stillSolves(it->second, cells) ? it->second.solution : std::string();
}

}  // namespace tavimo::assist
