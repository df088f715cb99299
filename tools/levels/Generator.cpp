#include "Generator.h"

#include <algorithm>
#include <vector>

#include "solver/PositionTable.h"
#include "solver/Puzzle.h"
#include "game/CellCodes.h"

using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::solver;

namespace tavimo::tools {

namespace {

constexpr int MaxInnerRows = 12, MaxInnerCols = 14;
constexpr int Opposite[4] = {1, 0, 3, 2};

struct Room {
  int w = 0, h = 0;
  std::array<std::array<bool, MaxInnerCols>, MaxInnerRows> floor{};
  std::array<std::array<bool, MaxInnerCols>, MaxInnerRows> store{};  // where the targets go
  bool at(int r, int c) const { return r >= 0 && r < h && c >= 0 && c < w && floor[size_t(r)][size_t(c)]; }
  void clear(int r, int c) {
    if (r >= 0 && r < h && c >= 0 && c < w) floor[size_t(r)][size_t(c)] = false;
  }
  void fill(int r0, int c0, int rows, int cols) {
    for (int r = std::max(0, r0); r < std::min(h, r0 + rows); ++r)
      for (int c = std::max(0, c0); c < std::min(w, c0 + cols); ++c) floor[size_t(r)][size_t(c)] = true;
  }
  int count() const {
    int n = 0;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) n += at(r, c);
    return n;
  }
  Room flipped(bool across, bool down) const {
    Room o = *this;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        const size_t fr = size_t(down ? h - 1 - r : r), fc = size_t(across ? w - 1 - c : c);
        o.floor[fr][fc] = floor[size_t(r)][size_t(c)];
        o.store[fr][fc] = store[size_t(r)][size_t(c)];
      }
    return o;
  }
  // The room moved to the top left corner and trimmed to its floor.
  Room trimmed() const {
    int top = h, left = w, bottom = -1, right = -1;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        if (at(r, c)) top = std::min(top, r), bottom = std::max(bottom, r), left = std::min(left, c), right = std::max(right, c);
    Room o;
    if (bottom < 0) return o;
    o.w = right - left + 1, o.h = bottom - top + 1;
    for (int r = 0; r < o.h; ++r)
      for (int c = 0; c < o.w; ++c) {
        o.floor[size_t(r)][size_t(c)] = floor[size_t(r + top)][size_t(c + left)];
        o.store[size_t(r)][size_t(c)] = store[size_t(r + top)][size_t(c + left)];
      }
    return o;
  }
  Room transposed() const {
    Room o;
    o.w = h, o.h = w;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        o.floor[size_t(c)][size_t(r)] = floor[size_t(r)][size_t(c)];
        o.store[size_t(c)][size_t(r)] = store[size_t(r)][size_t(c)];
      }
    return o;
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

// A few single wall blocks inside, mirrored about the middle column so the room looks planned.
void addBlocks(std::mt19937& rng, Room& room, int count) {
  for (int k = 0; k < count; ++k) {
    const int r = uniform(rng, 1, std::max(1, room.h - 2)), c = uniform(rng, 1, std::max(1, room.w - 2));
    room.clear(r, c);
    room.clear(r, room.w - 1 - c);
  }
}

Room emptyRoom(int w, int h) {
  Room room;
  room.w = w, room.h = h;
  return room;
}

// Pillars every second or third cell, symmetric left to right; a big hall loses a corner or two.
Room pillarRoom(std::mt19937& rng, int w, int h) {
  Room room = emptyRoom(w, h);
  room.fill(0, 0, h, w);
  const int every = uniform(rng, 2, 3), first = uniform(rng, 1, every);
  for (int r = first; r < h - 1; r += every)
    for (int c = first; c < w - 1; c += every) {
      room.clear(r, c);
      room.clear(r, w - 1 - c);
    }
  if (w >= 8 && h >= 6)
    for (int corner = 0; corner < 4; ++corner) {
      if (!chance(rng, 0.4)) continue;
      const int cw = uniform(rng, 2, w / 2 - 1), ch = uniform(rng, 2, h / 2 - 1);
      for (int r = 0; r < ch; ++r)
        for (int c = 0; c < cw; ++c) room.clear(corner & 1 ? h - 1 - r : r, corner & 2 ? w - 1 - c : c);
    }
  return room;
}

// Two rooms side by side and a corridor of one to three cells between them at a row both share.
Room twoRooms(std::mt19937& rng, int w, int h) {
  Room room = emptyRoom(w, h);
  if (w < 7) return room;
  const int corridor = uniform(rng, 1, std::min(3, w - 6));
  // Rooms of at most 6 x 6, however large the board part they are drawn in.
  const int left = uniform(rng, 3, std::min(6, (w - corridor) / 2)), right = std::min(6, w - corridor - left);
  const int lh = uniform(rng, std::min(h, 3), std::min(h, 6)), rh = uniform(rng, std::min(h, 3), std::min(h, 6));
  const int row = uniform(rng, 0, h - 1);
  const int lt = uniform(rng, std::max(0, row - lh + 1), std::min(row, h - lh));
  const int rt = uniform(rng, std::max(0, row - rh + 1), std::min(row, h - rh));
  room.fill(lt, 0, lh, left);
  room.fill(rt, left + corridor, rh, right);
  room.fill(row, left, 1, corridor);
  return room;
}

// A hall and, behind a wall with a door of one or two cells, a small store that holds the
// targets with room to turn.
Room storageRoom(std::mt19937& rng, int w, int h, int boxes) {
  Room room = emptyRoom(w, h);
  const int sw = uniform(rng, 3, 4), sh = std::max(3, (boxes + 4 + sw - 1) / sw);
  const int hall = w - sw - 1;
  if (hall < 3 || sh > h) return room;
  room.fill(0, 0, h, hall);
  const int st = uniform(rng, 0, h - sh), door = uniform(rng, st, st + sh - 2);
  room.fill(st, hall + 1, sh, sw);
  for (int r = st; r < st + sh; ++r)
    for (int c = hall + 1; c < w; ++c) room.store[size_t(r)][size_t(c)] = true;
  room.fill(door, hall, chance(rng, 0.5) ? 2 : 1, 1);
  if (hall >= 5 && chance(rng, 0.5)) room.clear(uniform(rng, 1, h - 2), uniform(rng, 1, hall - 2));
  return room;
}

// Bars two or more cells wide: an L (a bar along the top and one down the left side) or a T.
Room barRoom(std::mt19937& rng, int w, int h, bool tee) {
  Room room = emptyRoom(w, h);
  const int across = uniform(rng, 2, std::clamp(h / 2, 2, 3)), down = uniform(rng, 2, std::clamp(w / 2, 2, 3));
  room.fill(0, 0, across, w);
  room.fill(0, tee ? (w - down) / 2 : 0, h, down);
  addBlocks(rng, room, uniform(rng, 0, 1));
  return room;
}

// A room of the asked shape, inner size w x h, turned or mirrored at random; may be unusable.
Room shapedRoom(std::mt19937& rng, const RoomRequest& q, int w, int h) {
  // Turned, the room's height becomes the width its shape is drawn across.
  const int across = q.shape == Shape::TwoRooms ? 7 : q.shape == Shape::Storage ? 6 : 0;
  const bool turn = q.shape != Shape::Tidy && q.shape != Shape::Pillars && h <= MaxInnerCols && w <= MaxInnerRows &&
                    h >= across && chance(rng, 0.35);
  const int cw = turn ? h : w, ch = turn ? w : h;
  Room room;
  switch (q.shape) {
    case Shape::Tidy: return makeRoom(rng, w, h, q.maxFloor);
    case Shape::Pillars: room = pillarRoom(rng, cw, ch); break;
    case Shape::TwoRooms: room = twoRooms(rng, cw, ch); break;
    case Shape::Storage: room = storageRoom(rng, cw, ch, q.boxes); break;
    case Shape::Ell: room = barRoom(rng, cw, ch, false); break;
    case Shape::Tee: room = barRoom(rng, cw, ch, true); break;
  }
  room = room.flipped(chance(rng, 0.5), chance(rng, 0.5));
  return turn ? room.transposed() : room;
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
  const Room room = shapedRoom(rng, q, w, h).trimmed();
  const int floor = room.count();
  if (!tidy(room) || floor < 2 * q.boxes + 3 || (q.maxFloor > 0 && floor > q.maxFloor)) return std::nullopt;

  Candidate c;
  c.shape = q.shape;
  c.boxes = q.boxes;
  c.floor = floor;
  c.cells = cellsOf(room, c.width, c.height);
  // Targets in the store if the room has one, anywhere otherwise.
  std::vector<int> free, store;
  const int top = (14 - c.height) / 2 + 1, left = (16 - c.width) / 2 + 1;
  for (int i = 0; i < CellCount; ++i) {
    if (c.cells[size_t(i)] != cell::Floor) continue;
    free.push_back(i);
    if (room.store[size_t(i / 16 - top)][size_t(i % 16 - left)]) store.push_back(i);
  }
  std::shuffle(free.begin(), free.end(), rng);
  std::shuffle(store.begin(), store.end(), rng);
  const std::vector<int>& places = store.empty() ? free : store;
  if (int(places.size()) < q.boxes) return std::nullopt;
  for (int t = 0; t < q.boxes; ++t) c.cells[size_t(places[size_t(t)])] = cell::Target;

  LevelCells layout = c.cells;
  for (int f : free)  // any man off the targets: the layout only needs open cells
    if (layout[size_t(f)] == cell::Floor) {
      layout[size_t(f)] = cell::ManStored;
      break;
    }
  const Puzzle p(layout);
  const auto starts = deepest(p, p.targets(), q.pullLimit);
  if (starts.empty()) return std::nullopt;
  const Pull start = starts[size_t(uniform(rng, 0, int(starts.size()) - 1))];
  for (int b : start.boxes.cells()) c.cells[size_t(b)] = cell::Box;
  std::array<int, CellCount> manCells{};
  int low = 0;
  const int n = region(p, start.boxes, start.key, manCells, low);
  c.cells[size_t(manCells[size_t(uniform(rng, 0, n - 1))])] = cell::ManStored;

  SolveOptions options{PackMetric};
  options.maxNodes = q.solverLimit;
  c.solution = solve(c.cells, options);
  if (c.solution.status != Solution::Status::Solved) return std::nullopt;
  measure(c);
  c.insight = insightOf(c.cells, c.solution.moves);
  return c;
}

}  // namespace tavimo::tools
