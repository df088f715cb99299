/*
 * Searches box positions for the cheapest solution and plays a letter string back on a board. run
 * pops the cheapest queued position, generates its pushes and passes each result to add, which
 * asks the table whether it is new or better, estimates the remaining cost and queues it. reach
 * overwrites dist_ and lowest_ for its callers, so distances needed past another call must be
 * copied. Positions stay in nodes_ and name their parents by index, which lets solutionOf walk
 * back from the goal.
 */
#include "Solver.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <queue>
#include <vector>

#include "PositionTable.h"
#include "Puzzle.h"
#include "game/CellCodes.h"
#include "game/Step.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace tavimo::solver {

namespace {

constexpr int Opposite[4] = {1, 0, 3, 2};

// parent is an index because nodes_ may move its storage as it grows; UINT32_MAX marks the start.
struct Node {
  BoxSet boxes;
  uint32_t parent = UINT32_MAX;
  uint16_t moves = 0, pushes = 0;
  uint8_t man = 0;   // exact cell after the last push
  uint8_t key = 0;   // the man's cell as the table compares it
  uint8_t dir = 0;   // direction of the last push
  bool expanded = false;
};

// f1 and f2 are cost so far plus estimate, for the metric's first and second count. depth is the
// first count without the estimate, which run compares with the node to spot outdated entries.
struct Entry {
  uint32_t f1, f2, depth, node;
  // The order is reversed: an entry with f1 12 compares less than one with 10, so 10 is popped
  // first.
  bool operator<(const Entry& o) const {  // std::priority_queue pops the largest
    if (f1 != o.f1) return f1 > o.f1;
    if (f2 != o.f2) return f2 > o.f2;
    return depth < o.depth;  // deeper first among equals
  }
};

class Search {
 public:
  Search(const Puzzle& p, const SolveOptions& o) : p_(p), o_(o), table_(nodes_) {}

  Solution run();

 private:
  void reach(const BoxSet& boxes, int from);  // fills dist_ and lowest_
  int heuristic(const BoxSet& boxes) const;
  void add(const BoxSet& boxes, int man, uint32_t parent, int dir, int moves, int pushes);
  std::string path(const BoxSet& boxes, int from, int to);
  std::string solutionOf(uint32_t goal);

  const Puzzle& p_;
  const SolveOptions& o_;
  // Declared before table_, which is constructed from it.
  std::vector<Node> nodes_;
  PositionTable<Node> table_;
  std::priority_queue<Entry> open_;
  std::array<int16_t, CellCount> dist_{};
  int lowest_ = 0;
  unsigned expanded_ = 0;
};

void Search::reach(const BoxSet& boxes, int from) {
  dist_.fill(-1);
  // A cell's distance is set before it is queued, so no cell enters twice and CellCount slots are
  // enough.
  int queue[CellCount];
  int head = 0, tail = 0;
  queue[tail++] = from;
  dist_[size_t(from)] = 0;
  lowest_ = from;
  while (head < tail) {
    const int c = queue[head++];
    lowest_ = std::min(lowest_, c);
    for (int d = 0; d < 4; ++d) {
      const int n = p_.step(c, d);
      if (n == NoCell || dist_[size_t(n)] >= 0 || boxes.has(n)) continue;
      dist_[size_t(n)] = int16_t(dist_[size_t(c)] + 1);
      queue[tail++] = n;
    }
  }
}

// The cheapest matching of boxes to distinct targets by lone-box push distances; for many
// targets the sum of each box's nearest target. Both never overestimate.
int Search::heuristic(const BoxSet& boxes) const {
  // best below has 256 entries, one for each subset of 8 targets, so more targets need the simpler
  // sum.
  const size_t nt = p_.targetCells().size();
  if (nt > 8) {
    int sum = 0;
    boxes.forEach([&](int c) { sum += p_.nearestTarget(c); });
    return sum;
  }
  // Called for every position the search makes: no allocation, and only the masks it needs.
  int cells[8];
  size_t count = 0;
  boxes.forEach([&](int c) { cells[count++] = c; });  // never more boxes than targets
  static constexpr auto bits = [] {
    std::array<uint8_t, 256> b{};
    for (unsigned m = 0; m < 256; ++m) b[m] = uint8_t(std::popcount(m));
    return b;
  }();
  std::array<int, 256> best;
  std::fill_n(best.begin(), size_t(1) << nt, INT_MAX);
  best[0] = 0;
  int result = INT_MAX;
  // mask is the set of targets taken and its bit count is the next box to place. Adding a target
  // raises the mask, so an entry is final when the loop reaches it. With distances 3, 5 for box 0
  // and 2, 9 for box 1, the masks 01 and 10 cost 3 and 5, and 11 costs min(3 + 9, 5 + 2) = 7.
  for (unsigned mask = 0; mask < (1u << nt); ++mask) {
    if (best[mask] == INT_MAX) continue;
    const size_t i = bits[mask];
    if (i == count) {
      result = std::min(result, best[mask]);
      continue;
    }
    for (size_t t = 0; t < nt; ++t) {
      const int d = p_.pushDistance(cells[i], t);
      if ((mask >> t) & 1 || d < 0) continue;
      best[mask | 1u << t] = std::min(best[mask | 1u << t], best[mask] + d);
    }
  }
  return result;
}

void Search::add(const BoxSet& boxes, int man, uint32_t parent, int dir, int moves, int pushes) {
  uint8_t key = uint8_t(man);
  if (o_.metric == Metric::Pushes) {
    // Standing anywhere in the same reachable area costs no pushes, so such positions share one
    // key.
    reach(boxes, man);
    key = uint8_t(lowest_);
  }
  // Most positions made are met again: the table answers before the costlier estimate runs.
  const size_t slot = table_.find(boxes, key);
  uint32_t index = table_.at(slot);
  if (index != UINT32_MAX) {
    const Node& n = nodes_[index];
    const bool better = o_.metric == Metric::Moves
                            ? std::pair(moves, pushes) < std::pair(int(n.moves), int(n.pushes))
                            : std::pair(pushes, moves) < std::pair(int(n.pushes), int(n.moves));
    if (n.expanded || !better) return;
  }
  const int h = heuristic(boxes);
  // The boxes cannot all get distinct targets, so the position is dropped without being stored.
  if (h == INT_MAX) return;
  if (index != UINT32_MAX) {
    // The node keeps its index, so its table slot stays right; the older queue entry is skipped
    // when popped.
    nodes_[index] = Node{boxes, parent, uint16_t(moves), uint16_t(pushes), uint8_t(man), key, uint8_t(dir), false};
  } else {
    index = uint32_t(nodes_.size());
    nodes_.push_back({boxes, parent, uint16_t(moves), uint16_t(pushes), uint8_t(man), key, uint8_t(dir), false});
    table_.put(slot, index);
  }
  // A push is also a move, so h is a lower bound for what is left of both counts.
  if (o_.metric == Metric::Moves)
    open_.push({uint32_t(moves + h), uint32_t(pushes + h), uint32_t(moves), index});
  else
    open_.push({uint32_t(pushes + h), uint32_t(moves + h), uint32_t(pushes), index});
}

Solution Search::run() {
  Solution s;
  for (int c : p_.startBoxes().cells())
    if (p_.stuck(c, p_.startBoxes())) {
      s.status = Solution::Status::Unsolvable;
      return s;
    }
  add(p_.startBoxes(), p_.startMan(), UINT32_MAX, 0, 0, 0);
  while (!open_.empty()) {
    const Entry e = open_.top();
    open_.pop();
    Node& n = nodes_[e.node];
    const uint32_t g = o_.metric == Metric::Moves ? n.moves : n.pushes;
    if (n.expanded || g != e.depth) continue;  // a stale entry
    n.expanded = true;
    // Tested when popped, not when made, as a cheaper entry may still be waiting when a goal is
    // first queued.
    if (n.boxes.subsetOf(p_.targets())) {
      s.status = Solution::Status::Solved;
      s.moves = solutionOf(e.node);
      s.moveCount = int(s.moves.size());
      s.pushCount = n.pushes;
      s.nodes = nodes_.size();
      return s;
    }
    // The flag is read once in 1024 expansions.
    const bool stopped = o_.stop && (++expanded_ & 1023) == 0 && o_.stop->load(std::memory_order_relaxed);
    if (nodes_.size() > o_.maxNodes || stopped) {
      s.status = Solution::Status::GaveUp;
      s.nodes = nodes_.size();
      return s;
    }
    // add can grow nodes_ and leave n dangling, so its values are copied first.
    const BoxSet boxes = n.boxes;
    const int moves = n.moves, pushes = n.pushes;
    reach(boxes, n.man);
    // Under the Pushes metric add calls reach, which would overwrite dist_ in the middle of the
    // loop.
    const auto dist = dist_;
    boxes.forEach([&](int b) {
      for (int d = 0; d < 4; ++d) {
        const int from = p_.step(b, Opposite[d]), to = p_.step(b, d);
        if (from == NoCell || to == NoCell || dist[size_t(from)] < 0 || boxes.has(to) || p_.dead(to)) continue;
        BoxSet next = boxes;
        next.remove(b);
        next.add(to);
        if (p_.stuck(to, next)) continue;
        // The man ends on b, the cell the box has left, after his walk and the push itself.
        add(next, b, e.node, d, moves + dist[size_t(from)] + 1, pushes + 1);
      }
    });
  }
  s.status = Solution::Status::Unsolvable;
  s.nodes = nodes_.size();
  return s;
}

// The man's walk from one cell to another among the boxes, as lower-case letters.
std::string Search::path(const BoxSet& boxes, int from, int to) {
  reach(boxes, to);  // distances to the goal cell, so each step can go downhill
  std::string out;
  for (int c = from; c != to;) {
    for (int d = 0; d < 4; ++d) {
      const int n = p_.step(c, d);
      if (n != NoCell && dist_[size_t(n)] >= 0 && dist_[size_t(n)] == dist_[size_t(c)] - 1) {
        out += DirLetter[d];
        c = n;
        break;
      }
    }
  }
  return out;
}

// a.man is the exact cell, not the key, so the walks join up; b.man is where the box stood, so the
// man pushed from one cell behind it.
std::string Search::solutionOf(uint32_t goal) {
  std::vector<uint32_t> chain;
  for (uint32_t i = goal; i != UINT32_MAX; i = nodes_[i].parent) chain.push_back(i);
  std::reverse(chain.begin(), chain.end());
  std::string out;
  for (size_t k = 1; k < chain.size(); ++k) {
    const Node& a = nodes_[chain[k - 1]];
    const Node& b = nodes_[chain[k]];
    out += path(a.boxes, a.man, p_.step(b.man, Opposite[b.dir]));
    out += char(DirLetter[b.dir] - 'a' + 'A');
  }
  return out;
}

}  // namespace

Solution solve(const LevelCells& cells, const SolveOptions& options) {
  const Puzzle puzzle(cells, options.men);
  if (!puzzle.problem().empty()) {
    // status keeps its default, Invalid, which tells this case from an unsolvable level.
    Solution s;
    s.error = puzzle.problem();
    return s;
  }
  Search search(puzzle, options);
  return search.run();
}

ReplayResult replay(const LevelCells& cells, std::string_view moves) {
  ReplayResult out;
  Position p;
  p.board.setCells(cells);
  if (!findStoredMan(p.board, p.ManRow, p.ManCol)) {
    out.error = "the level has no man";
    return out;
  }
  p.BoxesLeft = int16_t(p.board.count(cell::Box));
  constexpr int16_t KeyOf[4] = {dir::Up, dir::Down, dir::Left, dir::Right};  // DirLetter's order
  for (size_t i = 0; i < moves.size(); ++i) {
    const char ch = moves[i];
    const bool push = ch >= 'A' && ch <= 'Z';
    const char lower = push ? char(ch - 'A' + 'a') : ch;
    int d = 0;
    while (d < 4 && DirLetter[d] != lower) ++d;
    const std::string where = "move " + std::to_string(i + 1) + " '" + ch + "'";
    if (d == 4) {
      out.error = where + " is not a direction";
      return out;
    }
    const Move m = step(p, KeyOf[d]);
    if (m.kind != (push ? Move::Kind::Push : Move::Kind::Step)) {
      const int32_t next = p.board.at(p.ManRow + dir::rowStep(KeyOf[d]), p.ManCol + dir::colStep(KeyOf[d]));
      // A lower-case letter that fails is reported as blocked, even with a box ahead. An
      // upper-case one is blocked just when the next cell is neither enterable nor a box.
      const bool blocked = !push || !(canEnter(next) || cell::isBox(next));
      out.error = where + (blocked ? " is blocked" : " pushes no box that can move");
      return out;
    }
    apply(p, m);
    out.pushCount += push;
    ++out.moveCount;
  }
  out.ok = true;
  out.solved = p.BoxesLeft == 0;
  return out;
}

}  // namespace tavimo::solver
