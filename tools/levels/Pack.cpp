/*
 * Assembles the whole pack in order: the fixed opening first, then one band of levels after
 * another. For each band, threads draw and filter random candidates, duplicates are dropped, and a
 * greedy pass picks a rising sequence by move count. The tally of room sizes runs through the
 * opening and all bands, so earlier picks limit later ones. A band that cannot be filled makes the
 * whole build return an empty pack.
 */
#include "Pack.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <thread>

#include "game/CellCodes.h"
#include "game/LevelText.h"

using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::solver;

namespace tavimo::tools {

namespace {

// Levels 1-9 as the pack has always begun: one box, a few moves, nothing to think about yet.
const char* const Opening[] = {
    "#######\n#.  $@#\n#######",
    "#####\n#  @#\n# $.#\n#####",
    "######\n#    #\n# $.@#\n######",
    "######\n#    #\n#.@$ #\n######",
    "#####\n#   ##\n# $ @#\n#   .#\n######",
    "######\n#   .#\n#@$  #\n##  ##\n ####",
    "######\n#  @.#\n# $# #\n##   #\n #####",
    "######\n#  . #\n#@$# #\n##   #\n #####",
    " ######\n##@   #\n#   $ #\n#.   ##\n######",
};

// Positions the solver may store for a shipped level: the pack test proves every level and the
// hint searches from the start, both quickly.
constexpr size_t SolverBudget = 60'000;

RoomRequest room(Shape shape, int boxes, int minW, int maxW, int minH, int maxH, int maxFloor = 0) {
  RoomRequest q;
  q.shape = shape;
  q.boxes = boxes;
  q.minWidth = minW, q.maxWidth = maxW, q.minHeight = minH, q.maxHeight = maxH;
  q.maxFloor = maxFloor;
  q.pullLimit = 300'000;
  q.solverLimit = SolverBudget;
  return q;
}

struct Band {
  int first, last;                 // level numbers
  std::vector<RoomRequest> rooms;  // drawn in turn
  double from, to;                 // the part of the pool, sorted by moves, the band ramps over
  int minPushes, maxMoves;
  int perLevel;                    // candidates drawn for each level
};

// Bands must follow on from the opening and from each other without gaps, because buildPack
// appends their levels without checking numbers. Rooms within a band share one box count, and
// buildPack looks only at the first. Inner sizes must stay within 14 columns by 12 rows, the
// limits of the generator's room grid.
std::vector<Band> bands() {
  using S = Shape;
  return {
      {10, 10, {room(S::Tidy, 1, 4, 6, 3, 4)}, 0.5, 0.5, 2, 30, 150},
      {11, 30,
       {room(S::Tidy, 2, 4, 7, 3, 5), room(S::Pillars, 2, 5, 9, 3, 5), room(S::TwoRooms, 2, 7, 11, 3, 5),
        room(S::Ell, 2, 4, 7, 4, 6), room(S::Storage, 2, 6, 9, 3, 5), room(S::Tee, 2, 5, 9, 4, 6)},
       0.05, 0.85, 4, 60, 60},
      {31, 50,
       {room(S::Tidy, 3, 5, 8, 4, 6, 30), room(S::Pillars, 3, 5, 11, 5, 7, 44), room(S::TwoRooms, 3, 8, 13, 4, 7, 44),
        room(S::Ell, 3, 5, 9, 5, 8, 40), room(S::Tee, 3, 6, 11, 5, 8, 44), room(S::Storage, 3, 6, 11, 4, 7, 44)},
       0.05, 0.85, 6, 90, 60},
      {51, 72,
       {room(S::Pillars, 4, 7, 13, 5, 9, 50), room(S::TwoRooms, 4, 9, 14, 5, 9, 50), room(S::Ell, 4, 6, 11, 6, 10, 46),
        room(S::Tee, 4, 7, 13, 6, 10, 50), room(S::Storage, 4, 7, 12, 5, 8, 50), room(S::Tidy, 4, 6, 9, 5, 7, 32)},
       0.05, 0.85, 8, 120, 60},
      {73, 90,
       {room(S::Pillars, 5, 9, 13, 7, 10, 56), room(S::TwoRooms, 5, 10, 14, 6, 12, 56), room(S::Ell, 5, 8, 14, 8, 12, 52),
        room(S::Tee, 5, 9, 14, 8, 12, 56), room(S::Storage, 5, 8, 12, 6, 9, 56)},
       0.05, 0.85, 10, 150, 90},
      {91, 100,
       {room(S::Pillars, 6, 10, 14, 8, 12, 60), room(S::TwoRooms, 6, 11, 14, 7, 12, 60), room(S::Tee, 6, 10, 14, 9, 12, 60),
        room(S::Ell, 6, 9, 14, 9, 12, 56), room(S::Storage, 6, 9, 13, 7, 10, 60)},
       0.1, 0.85, 12, 160, 100},
  };
}

bool worthKeeping(const Candidate& c, const Band& b) {
  if (c.solution.pushCount < b.minPushes || c.solution.moveCount > b.maxMoves) return false;
  if (b.first > 10 && !c.insight.needsThought()) return false;
  // The first push already counts as a switch, so solving three boxes one after another gives
  // exactly three; a fourth means some box is left and returned to.
  if (c.boxes > 1 && c.switches <= c.boxes) return false;
  // At least 60 percent of the floor must be used, in whole numbers: a floor of 20 needs 12
  // touched cells.
  return c.touched * 10 >= c.floor * 6;
}

std::vector<Candidate> pool(const Band& band, unsigned seed, int threads) {
  // The share is rounded up so the threads together draw at least the band's total: 60 for each of
  // 20 levels on 8 threads is 1200 / 8 + 1 = 151 each. The thread count must be at least 1.
  const int attempts = band.perLevel * (band.last - band.first + 1) / threads + 1;
  std::vector<std::vector<Candidate>> found(static_cast<size_t>(threads));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      // Each thread has its own generator and writes only to its own slot of found, so no lock is
      // needed. The thread index is part of the seed, so changing the number of threads changes
      // the candidates.
      std::mt19937 rng(seed * 7919u + unsigned(band.first) * 104729u + unsigned(t));
      for (int i = 0; i < attempts; ++i) {
        const RoomRequest& q = band.rooms[size_t(i) % band.rooms.size()];
        if (auto c = makeCandidate(rng, q); c && worthKeeping(*c, band)) found[size_t(t)].push_back(*c);
      }
    });
  for (auto& w : workers) w.join();
  std::vector<Candidate> all;
  // Merging in thread order keeps the first of identical boards. Only exact matches are dropped; a
  // mirrored board counts as different.
  std::set<LevelCells> seen;
  for (auto& f : found)
    for (auto& c : f)
      if (seen.insert(c.cells).second) all.push_back(std::move(c));
  return all;
}

using Sizes = std::map<std::pair<int, int>, int>;

// A ramp of n levels from the pool: moves rise evenly (by a constant factor) from the band's
// low end to its high end, never falling and never more than LargestStep times the level before
// (`before` is the moves of the level before the band when it continues a band, else 0); the
// rooms grow along the ramp, shapes alternate, and no size is used too often.
std::vector<Candidate> ramp(std::vector<Candidate> all, const Band& band, int before, Sizes& sizes) {
  const int n = band.last - band.first + 1;
  std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
    return std::pair(a.solution.moveCount, a.solution.pushCount) < std::pair(b.solution.moveCount, b.solution.pushCount);
  });
  // Rounds to the nearest index in the sorted pool: with 101 candidates, 0.05 reads index 5 and
  // 0.85 index 85. The pool must not be empty, which buildPack checks before calling.
  const auto movesAt = [&](double q) { return double(all[size_t(q * double(all.size() - 1) + 0.5)].solution.moveCount); };
  double lo = movesAt(band.from), hi = movesAt(band.to);
  if (before > 0) lo = std::clamp(lo, double(before), before * LargestStep);
  // A continued band may start above its own high end; raising hi then gives a flat ramp instead
  // of a falling one.
  hi = std::max(hi, lo);
  std::vector<int> areas;
  for (const auto& c : all) areas.push_back(c.width * c.height);
  std::sort(areas.begin(), areas.end());
  // The share of candidates with a smaller area, from 0 to just under 1, so it can be compared
  // with the position along the ramp.
  const auto areaRank = [&](const Candidate& c) {
    return double(std::lower_bound(areas.begin(), areas.end(), c.width * c.height) - areas.begin()) / double(areas.size());
  };

  std::vector<bool> taken(all.size(), false);
  std::vector<Candidate> chosen;
  for (int k = 0; k < n; ++k) {
    const double along = n == 1 ? 0.0 : double(k) / (n - 1);
    // Geometric steps: from 20 to 80 over three levels the targets are 20, 40 and 80.
    const double target = lo * std::pow(hi / lo, along);
    const int last = chosen.empty() ? before : chosen.back().solution.moveCount;
    int best = -1;
    double bestCost = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      const Candidate& c = all[i];
      const int moves = c.solution.moveCount;
      // The limits follow the level actually chosen last, not its target, so a pick that misses
      // its target shifts the range for the next one.
      if (taken[i] || moves < last || (last > 0 && moves > last * LargestStep)) continue;
      if (sizes[{c.width, c.height}] >= MostOfOneSize * 2 / 3) continue;
      // The logarithm makes twice the target and half of it cost the same, about 0.69. Repeating
      // the previous shape adds 0.3, as much as a room half the pool away from the wanted size.
      double cost = std::abs(std::log(moves / target)) + 0.6 * std::abs(areaRank(c) - along);
      if (!chosen.empty() && chosen.back().shape == c.shape) cost += 0.3;
      if (best < 0 || cost < bestCost) best = int(i), bestCost = cost;
    }
    // Earlier picks are not revisited, so one level without a fitting candidate gives up the whole
    // ramp.
    if (best < 0) return {};
    taken[size_t(best)] = true;
    chosen.push_back(all[size_t(best)]);
    ++sizes[{chosen.back().width, chosen.back().height}];
  }
  return chosen;
}

// A fixed level measured as the generator measures its own.
Candidate fixedLevel(const char* text) {
  Candidate c;
  c.cells = closedLevelFromText(text).cells;
  int top = 99, bottom = 0, left = 99, right = 0;
  for (int i = 0; i < CellCount; ++i) {
    const int32_t v = c.cells[size_t(i)];
    if (v == cell::Outside) continue;
    top = std::min(top, i / 16), bottom = std::max(bottom, i / 16);
    left = std::min(left, i % 16), right = std::max(right, i % 16);
    // Everything inside that is not wall counts as floor, including cells under targets, boxes and
    // the man.
    c.floor += v != cell::Wall;
    c.boxes += v == cell::Box || v == cell::BoxOnTarget;
  }
  c.width = right - left + 1, c.height = bottom - top + 1;
  c.solution = solve(c.cells, {PackMetric});
  c.insight = insightOf(c.cells, c.solution.moves);
  return c;
}

}  // namespace

std::vector<Candidate> buildPack(unsigned seed, int threads, std::ostream& log) {
  std::vector<Candidate> pack;
  Sizes sizes;
  for (const char* text : Opening) {
    pack.push_back(fixedLevel(text));
    ++sizes[{pack.back().width, pack.back().height}];
  }
  log << "levels 1-" << pack.size() << ": the opening" << std::endl;
  for (const Band& band : bands()) {
    auto all = pool(band, seed, threads);
    log << "levels " << band.first << "-" << band.last << ": " << all.size() << " candidates" << std::endl;
    // With the same box count the ramp carries on from the last level, as level 10 does after the
    // one-box opening. A new box count passes 0 instead, which lets the moves drop again, as at
    // level 11 with its two boxes.
    const bool continues = pack.back().boxes == band.rooms.front().boxes;
    auto chosen = all.empty() ? all : ramp(all, band, continues ? pack.back().solution.moveCount : 0, sizes);
    if (chosen.empty()) {
      log << "  no smooth ramp in the candidates" << std::endl;
      return {};
    }
    pack.insert(pack.end(), chosen.begin(), chosen.end());
  }
  return pack;
}

LevelInfo infoOf(int level, const Candidate& c) {
  return {level, c.width, c.height, c.boxes, c.floor, c.solution.moveCount, c.solution.pushCount, c.solution.moves};
}

}  // namespace tavimo::tools
