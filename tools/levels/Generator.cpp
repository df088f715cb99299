#include "Generator.h"

#include <algorithm>
#include <vector>

#include "solver/PositionTable.h"
#include "solver/Puzzle.h"
#include "game/CellCodes.h"

namespace {

constexpr int MaxInnerRows = 12, MaxInnerCols = 14;
constexpr int Opposite[4] = {1, 0, 3, 2};

struct Room {
  int w = 0, h = 0;
  std::array<std::array<bool, MaxInnerCols>, MaxInnerRows> floor{};
  bool at(int r, int c) const { return r >= 0 && r < h && c >= 0 && c < w && floor[size_t(r)][size_t(c)]; }
  void clear(int r, int c) {
    if (r >= 0 && r < h && c >= 0 && c < w) floor[size_t(r)][size_t(c)] = false;
  }
  int count() const {
    int n = 0;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) n += at(r, c);
    return n;
  }
};

int uniform(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool chance(std::mt19937& rng, double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

bool connected(const Room& room) {
  int sr = -1, sc = -1;
  for (int r = 0; r < room.h && sr < 0; ++r)
    for (int c = 0; c < room.w; ++c)
      if (room.at(r, c)) {
        sr = r, sc = c;
        break;
      }
  if (sr < 0) return false;
  std::array<std::array<bool, MaxInnerCols>, MaxInnerRows> seen{};
  std::vector<std::pair<int, int>> stack{{sr, sc}};
  seen[size_t(sr)][size_t(sc)] = true;
  int reached = 0;
  while (!stack.empty()) {
    auto [r, c] = stack.back();
    stack.pop_back();
    ++reached;
    const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : d) {
      const int nr = r + s[0], nc = c + s[1];
      if (!room.at(nr, nc) || seen[size_t(nr)][size_t(nc)]) continue;
      seen[size_t(nr)][size_t(nc)] = true;
      stack.push_back({nr, nc});
    }
  }
  return reached == room.count();
}

// Tidy means: one piece, and (unless the room is a single corridor) no floor cell poking into
// the walls with only one floor neighbour.
bool tidy(const Room& room) {
  if (!connected(room)) return false;
  if (room.h == 1 || room.w == 1) return true;
  for (int r = 0; r < room.h; ++r)
    for (int c = 0; c < room.w; ++c) {
      if (!room.at(r, c)) continue;
      const int n = room.at(r - 1, c) + room.at(r + 1, c) + room.at(r, c - 1) + room.at(r, c + 1);
      if (n <= 1) return false;
    }
  return true;
}

Room makeRoom(std::mt19937& rng, int w, int h, int maxFloor) {
  Room room;
  room.w = w, room.h = h;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) room.floor[size_t(r)][size_t(c)] = true;
  if (w >= 4 && h >= 3) {
    // Cut corners: L, T and U shapes rather than plain boxes.
    for (int corner = 0; corner < 4; ++corner) {
      if (!chance(rng, 0.3)) continue;
      const int cw = uniform(rng, 1, std::max(1, w / 2 - 1)), ch = uniform(rng, 1, std::max(1, h / 2 - 1));
      for (int r = 0; r < ch; ++r)
        for (int c = 0; c < cw; ++c)
          room.clear(corner & 1 ? h - 1 - r : r, corner & 2 ? w - 1 - c : c);
    }
  }
  if (w >= 3 && h >= 3) {
    const bool mirror = chance(rng, 0.5);
    // A few wall blocks; in a room larger than the floor wanted, more until it fits.
    const int pieces = uniform(rng, 0, std::max(1, w * h / 12));
    for (int k = 0; k < pieces || (maxFloor > 0 && room.count() > maxFloor && k < 60); ++k) {
      const int r = uniform(rng, 1, h - 2), c = uniform(rng, 1, w - 2);
      const int kind = uniform(rng, 0, 2);  // a block, a bar across, a bar down
      auto place = [&](int col) {
        room.clear(r, col);
        if (kind == 1) room.clear(r, col + 1 < w - 1 ? col + 1 : col);
        if (kind == 2) room.clear(r + 1 < h - 1 ? r + 1 : r, col);
      };
      place(c);
      if (mirror) place(w - 1 - c - (kind == 1 ? 1 : 0));
    }
  }
  return room;
}

// Walls are the cells around the floor, diagonals included, so every corner is closed.
LevelCells cellsOf(const Room& room, int& width, int& height) {
  LevelCells cells{};
  width = room.w + 2, height = room.h + 2;
  const int top = (14 - height) / 2, left = (16 - width) / 2;  // 0-based board row and column
  for (int r = -1; r <= room.h; ++r)
    for (int c = -1; c <= room.w; ++c) {
      int32_t code = cell::Outside;
      if (room.at(r, c)) {
        code = cell::Floor;
      } else {
        for (int dr = -1; dr <= 1; ++dr)
          for (int dc = -1; dc <= 1; ++dc)
            if (room.at(r + dr, c + dc)) code = cell::Wall;
      }
      cells[size_t((top + 1 + r) * 16 + left + 1 + c)] = code;
    }
  return cells;
}

struct Pull {
  BoxSet boxes;
  uint8_t key;  // the lowest cell the man reaches
  uint16_t depth;
};

// The free cells the man reaches from a cell; returns how many, and the lowest in `low`.
int region(const Puzzle& p, const BoxSet& boxes, int from, std::array<int, CellCount>& cells, int& low) {
  std::array<bool, CellCount> seen{};
  cells[0] = from;
  seen[size_t(from)] = true;
  int n = 1;
  low = from;
  for (int i = 0; i < n; ++i)
    for (int d = 0; d < 4; ++d) {
      const int c = p.step(cells[size_t(i)], d);
      if (c == NoCell || seen[size_t(c)] || boxes.has(c)) continue;
      seen[size_t(c)] = true;
      cells[size_t(n++)] = c;
      low = std::min(low, c);
    }
  return n;
}

// Breadth-first over pulls from every solved position (the node vector is the queue); returns
// the deepest positions found with no box on a target.
std::vector<Pull> deepest(const Puzzle& p, const BoxSet& goal, size_t limit) {
  std::vector<Pull> nodes;
  nodes.reserve(std::min<size_t>(limit + 64, 1 << 20));
  PositionTable<Pull> table(nodes);
  std::array<int, CellCount> cells{};
  std::array<bool, CellCount> done{};
  for (int c = 0; c < CellCount; ++c) {
    if (!p.open(c) || goal.has(c) || done[size_t(c)]) continue;
    int low = 0;
    const int n = region(p, goal, c, cells, low);
    for (int i = 0; i < n; ++i) done[size_t(cells[size_t(i)])] = true;
    const size_t slot = table.find(goal, uint8_t(low));
    nodes.push_back({goal, uint8_t(low), 0});
    table.put(slot, uint32_t(nodes.size() - 1));
  }
  std::vector<Pull> best;
  int bestDepth = 0;
  std::array<int, CellCount> next{};
  for (size_t i = 0; i < nodes.size() && nodes.size() < limit; ++i) {
    const Pull k = nodes[i];
    bool offAll = true;
    for (int b : k.boxes.cells()) offAll = offAll && !p.target(b);
    if (offAll && k.depth > bestDepth) best.clear(), bestDepth = k.depth;
    if (offAll && k.depth == bestDepth && k.depth > 0) best.push_back(k);
    int low = 0;
    const int n = region(p, k.boxes, k.key, cells, low);
    for (int j = 0; j < n; ++j) {
      const int m = cells[size_t(j)];
      for (int d = 0; d < 4; ++d) {
        const int b = p.step(m, d), to = p.step(m, Opposite[d]);
        if (b == NoCell || !k.boxes.has(b) || to == NoCell || k.boxes.has(to)) continue;
        BoxSet moved = k.boxes;
        moved.remove(b);
        moved.add(m);
        region(p, moved, to, next, low);
        const size_t slot = table.find(moved, uint8_t(low));
        if (table.at(slot) != table.Empty) continue;
        nodes.push_back({moved, uint8_t(low), uint16_t(k.depth + 1)});
        table.put(slot, uint32_t(nodes.size() - 1));
      }
    }
  }
  return best;
}

// Switches, runs and touched cells of a candidate's solution.
void measure(Candidate& c) {
  Puzzle p(c.cells);
  std::array<int, CellCount> id{};
  id.fill(-1);
  int n = 0;
  for (int b : p.startBoxes().cells()) id[size_t(b)] = n++;
  std::array<bool, CellCount> used{};
  int man = p.startMan(), last = -1;
  used[size_t(man)] = true;
  c.switches = c.runs = 0;
  bool pushedBefore = false;
  char previous = 0;
  for (char ch : c.solution.moves) {
    const bool push = ch >= 'A' && ch <= 'Z';
    const char lower = push ? char(ch - 'A' + 'a') : ch;
    int d = 0;
    while (DirLetter[d] != lower) ++d;
    const int next = p.step(man, d);
    if (push && !(pushedBefore && ch == previous)) ++c.runs;
    pushedBefore = push;
    previous = ch;
    if (push) {
      const int to = p.step(next, d);
      if (id[size_t(next)] != last) ++c.switches;
      last = id[size_t(next)];
      id[size_t(to)] = last;
      id[size_t(next)] = -1;
      used[size_t(to)] = true;
    }
    man = next;
    used[size_t(man)] = true;
  }
  c.touched = int(std::count(used.begin(), used.end(), true));
}

}  // namespace

std::optional<Candidate> makeCandidate(std::mt19937& rng, const RoomRequest& q) {
  const int w = uniform(rng, q.minWidth, q.maxWidth), h = uniform(rng, q.minHeight, q.maxHeight);
  const Room room = makeRoom(rng, w, h, q.maxFloor);
  const int floor = room.count();
  if (!tidy(room) || floor < 2 * q.boxes + 3 || (q.maxFloor > 0 && floor > q.maxFloor)) return std::nullopt;

  Candidate c;
  c.boxes = q.boxes;
  c.floor = floor;
  c.cells = cellsOf(room, c.width, c.height);
  std::vector<int> free;
  for (int i = 0; i < CellCount; ++i)
    if (c.cells[size_t(i)] == cell::Floor) free.push_back(i);
  std::shuffle(free.begin(), free.end(), rng);
  for (int t = 0; t < q.boxes; ++t) c.cells[size_t(free[size_t(t)])] = cell::Target;

  LevelCells layout = c.cells;
  layout[size_t(free.back())] = cell::ManStored;  // any man: the layout only needs open cells
  const Puzzle p(layout);
  const auto starts = deepest(p, p.targets(), q.pullLimit);
  if (starts.empty()) return std::nullopt;
  const Pull start = starts[size_t(uniform(rng, 0, int(starts.size()) - 1))];
  for (int b : start.boxes.cells()) c.cells[size_t(b)] = cell::Box;
  std::array<int, CellCount> manCells{};
  int low = 0;
  const int n = region(p, start.boxes, start.key, manCells, low);
  c.cells[size_t(manCells[size_t(uniform(rng, 0, n - 1))])] = cell::ManStored;

  c.solution = solve(c.cells, {PackMetric});
  if (c.solution.status != Solution::Status::Solved) return std::nullopt;
  measure(c);
  return c;
}
