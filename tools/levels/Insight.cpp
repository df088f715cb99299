/*
 * Walks through a solution a second time to score how much planning it asks for. The replay comes
 * first: once it reports the moves legal and solved, the walk can look up directions, boxes and
 * end targets without checks of its own; otherwise the result stays at its defaults with legal
 * false.
 */
#include "Insight.h"

#include <algorithm>
#include <vector>

#include "solver/Puzzle.h"
#include "solver/Solver.h"

using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::solver;

namespace tavimo::tools {

Insight insightOf(const LevelCells& cells, std::string_view moves) {
  Insight out;
  const ReplayResult played = replay(cells, moves);
  const Puzzle p(cells);
  if (!played.ok || !played.solved || !p.problem().empty()) return out;

  // Follow each box by its identity: the cells it stands on, in order.
  std::vector<std::vector<int>> paths;
  std::array<int, CellCount> id{};
  id.fill(-1);
  for (int b : p.startBoxes().cells()) {
    id[size_t(b)] = int(paths.size());
    paths.push_back({b});
  }
  int man = p.startMan();
  for (char ch : moves) {
    const bool push = ch >= 'A' && ch <= 'Z';
    const char lower = push ? char(ch - 'A' + 'a') : ch;
    int d = 0;
    while (DirLetter[d] != lower) ++d;
    man = p.step(man, d);
    if (!push) continue;
    const int to = p.step(man, d), box = id[size_t(man)];
    id[size_t(man)] = -1;
    id[size_t(to)] = box;
    paths[size_t(box)].push_back(to);
  }

  const auto& targets = p.targetCells();
  for (const auto& path : paths) {
    // The distance is measured to the target this box ends on, not the nearest one, so a detour
    // counts even when it passes closer to another target.
    const size_t t = size_t(std::find(targets.begin(), targets.end(), path.back()) - targets.begin());
    for (size_t i = 1; i < path.size(); ++i)
      out.awayPushes += p.pushDistance(path[i], t) > p.pushDistance(path[i - 1], t);
  }
  for (size_t a = 0; a < paths.size(); ++a)
    for (size_t b = 0; b < paths.size(); ++b) {
      if (a == b) continue;
      const auto& pa = paths[a];
      // A one-cell path, from a box never pushed, leaves both searches an empty range.
      const bool leftFirst = std::find(pa.begin() + 1, pa.end(), paths[b].front()) != pa.end();
      const bool passedFirst = std::find(pa.begin(), pa.end() - 1, paths[b].back()) != pa.end() - 1;
      // A pair adds at most one, but (a, b) and (b, a) count separately, so two boxes can add two.
      out.orders += leftFirst || passedFirst;
    }
  out.legal = true;
  return out;
}

}  // namespace tavimo::tools
