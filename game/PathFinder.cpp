/*
 * Finds a shortest walk by searching breadth-first from the start, one step further each round.
 * Each cell reached keeps the key that led into it and the cell it came from, and the path is then
 * read backwards from the target.
 */
#include "PathFinder.h"

#include <array>
#include <cstddef>

#include "Step.h"

namespace tavimo::game {

namespace {

struct PathCell {
  int16_t Step = 0, Row = 0, Col = 0, Key = 0, FromRow = 0, FromCol = 0;
};

}  // namespace

bool FindPath(const Board& board, int sr, int sc, int tr, int tc, WalkPath& path) {
  std::array<std::array<PathCell, Board::Cols + 1>, Board::Rows + 1> table{};
  auto record = [&](int r, int c) -> PathCell& { return table[r][c]; };
  if (!Board::inside(sr, sc)) return false;
  // Any Step other than 0 marks a cell as visited, so the start is never recorded again.
  record(sr, sc) = {9999, int16_t(sr), int16_t(sc), 0, int16_t(sr), int16_t(sc)};

  // Two frontiers swap roles each round, so no round allocates.
  std::vector<std::pair<int, int>> queue{{sr, sc}}, next;
  queue.reserve(Board::Cells);
  next.reserve(Board::Cells);
  struct Neighbour { int dr, dc; int16_t key; };
  constexpr Neighbour order[] = {{1, 0, dir::Down}, {-1, 0, dir::Up}, {0, 1, dir::Right}, {0, -1, dir::Left}};

  bool found = false;
  int rounds = 0;
  // The limit exceeds the board's 224 cells, so the queue runs empty before it is reached.
  for (int i = 1; i <= 256 && !found && !queue.empty(); ++i) {
    next.clear();
    for (const auto& [r, c] : queue) {
      for (const auto& n : order) {
        const int nr = r + n.dr, nc = c + n.dc;
        if (!canEnter(board.at(nr, nc))) continue;
        if (record(nr, nc).Step == 0) {
          next.push_back({nr, nc});
          record(nr, nc) = {int16_t(i), int16_t(nr), int16_t(nc), n.key, int16_t(r), int16_t(c)};
        }
        if (nr == tr && nc == tc) {
          found = true;
          break;
        }
      }
      if (found) break;
    }
    queue.swap(next);
    rounds = i;
  }
  if (!found) return false;

  // A target two cells to the right is found in round 2 and gives 0, 39, 39.
  path.assign(size_t(rounds) + 1, 0);
  int r = tr, c = tc;
  for (int k = rounds; k >= 1; --k) {
    const PathCell& p = record(r, c);
    path[size_t(k)] = p.Key;
    r = p.FromRow;
    c = p.FromCol;
  }
  return true;
}

}  // namespace tavimo::game
