/*
 * Turns a level's cells into a graph of open squares with its targets, boxes and man, and works
 * out what is needed to recognise hopeless box positions. The constructor classifies the cells,
 * links the neighbours and then measures push distances from each target. The stuck test uses
 * those distances first and then searches for boxes that lock one another in place. Box sets are
 * bit masks, one bit per cell.
 */
#include "Puzzle.h"

#include <bit>
#include <deque>

#include "game/CellCodes.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace tavimo::solver {

bool BoxSet::subsetOf(const BoxSet& o) const {
  for (size_t i = 0; i < w_.size(); ++i)
    if (w_[i] & ~o.w_[i]) return false;
  return true;
}

int BoxSet::size() const {
  int n = 0;
  for (uint64_t w : w_) n += std::popcount(w);
  return n;
}

std::vector<int> BoxSet::cells() const {
  std::vector<int> out;
  // Clearing the lowest set bit each time yields the cells in ascending order; bit 3 of word 1 is
  // cell 67.
  for (size_t i = 0; i < w_.size(); ++i)
    for (uint64_t w = w_[i]; w; w &= w - 1) out.push_back(int(i) * 64 + std::countr_zero(w));
  return out;
}

uint64_t BoxSet::hash() const {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (uint64_t w : w_) {
    h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
  }
  return h ^ (h >> 31);
}

Puzzle::Puzzle(const LevelCells& cells, ManCodes men_) {
  int men = 0;
  for (int c = 0; c < CellCount; ++c) {
    const int32_t v = cells[size_t(c)];
    const bool man = men_ == ManCodes::Any ? cell::isMan(v) : cell::isStoredMan(v);
    // A code that matches none of these is closed, just like a wall.
    open_[size_t(c)] = v == cell::Floor || v == cell::Target || cell::isBox(v) || man;
    if (v == cell::Target || v == cell::BoxOnTarget || (man && cell::isManOnTarget(v))) {
      targetSet_.add(c);
      targetCells_.push_back(c);
    }
    if (cell::isBox(v)) startBoxes_.add(c);
    if (man) {
      ++men;
      startMan_ = c;  // a later man overrides an earlier one, as in the game
    }
  }
  for (int c = 0; c < CellCount; ++c) {
    const int r = c / 16, col = c % 16;
    // The order is up, down, left, right, so directions 2k and 2k + 1 are opposites, which
    // blockedAxis relies on. Cell 17 has the neighbours 1, 33, 16 and 18.
    const int n[4] = {r > 0 ? c - 16 : NoCell, r < 13 ? c + 16 : NoCell,
                      col > 0 ? c - 1 : NoCell, col < 15 ? c + 1 : NoCell};
    for (int d = 0; d < 4; ++d) next_[size_t(c)][size_t(d)] = (n[d] != NoCell && open_[size_t(n[d])]) ? n[d] : NoCell;
  }
  if (men == 0) problem_ = "the level has no man";
  else if (men > 1) problem_ = "the level has more than one man";
  else if (startBoxes_.size() > int(targetCells_.size())) problem_ = "the level has more boxes than targets";
  // Needs the open cells, targets and neighbour links to be complete.
  findDistances();
}

namespace {

bool frozen(const Puzzle& p, int c, const BoxSet& boxes, BoxSet& fixed, bool& offTarget);

bool blockedAxis(const Puzzle& p, int c, int axis, const BoxSet& boxes, BoxSet& fixed, bool& offTarget) {
  const int a = p.step(c, 2 * axis), b = p.step(c, 2 * axis + 1);
  // A push needs both cells, one for the man and one for the box, so a single obstacle blocks the
  // whole axis.
  if (a == NoCell || b == NoCell || fixed.has(a) || fixed.has(b)) return true;
  // Either push would end on a dead square, so the axis is as good as blocked.
  if (p.dead(a) && p.dead(b)) return true;
  if (boxes.has(a) && frozen(p, a, boxes, fixed, offTarget)) return true;
  if (boxes.has(b) && frozen(p, b, boxes, fixed, offTarget)) return true;
  return false;
}

// A box is frozen when it can move along neither axis; a neighbour box counts as blocking when
// it is frozen itself with this box held in place.
bool frozen(const Puzzle& p, int c, const BoxSet& boxes, BoxSet& fixed, bool& offTarget) {
  // Holding this box as if it were a wall ends the recursion when two boxes lean on each other. It
  // is removed again so that the caller's set is unchanged.
  fixed.add(c);
  bool off = false;
  const bool result = blockedAxis(p, c, 0, boxes, fixed, off) && blockedAxis(p, c, 1, boxes, fixed, off);
  fixed.remove(c);
  // Off-target findings count only if this box really is frozen; those of a failed attempt are
  // dropped.
  if (result) offTarget = offTarget || off || !p.target(c);
  return result;
}

}  // namespace

bool Puzzle::stuck(int c, const BoxSet& boxes) const {
  if (dead(c)) return true;
  BoxSet fixed;
  bool offTarget = false;
  // A frozen group that stands wholly on targets is not stuck, as it may be part of the solution.
  return frozen(*this, c, boxes, fixed, offTarget) && offTarget;
}

// Pulls a box away from each target: wherever it gets, it can be pushed back (other boxes
// ignored). Squares no target reaches are dead.
void Puzzle::findDistances() {
  const size_t nt = targetCells_.size();
  for (int c = 0; c < CellCount; ++c) {
    if (open_[size_t(c)]) dist_[size_t(c)].assign(nt, -1);
    minDist_[size_t(c)] = -1;
  }
  for (size_t t = 0; t < nt; ++t) {
    std::deque<int> queue{targetCells_[t]};
    dist_[size_t(targetCells_[t])][t] = 0;
    while (!queue.empty()) {
      const int b = queue.front();
      queue.pop_front();
      for (int d = 0; d < 4; ++d) {
        const int to = step(b, d);  // the box moves here, the man one further
        // The man needs a free cell beyond the box. With a target in column 5 of a corridor whose
        // last open column is 8, columns 6 and 7 get distances 1 and 2, while 8 stays at -1. Cells
        // already reached are skipped because breadth-first order found their shortest distance
        // first.
        if (to == NoCell || step(to, d) == NoCell || dist_[size_t(to)][t] >= 0) continue;
        dist_[size_t(to)][t] = dist_[size_t(b)][t] + 1;
        queue.push_back(to);
      }
    }
  }
  // Closed cells have empty lists and unreachable ones hold only -1, so both keep a minimum of -1.
  for (int c = 0; c < CellCount; ++c)
    for (int d : dist_[size_t(c)])
      if (d >= 0 && (minDist_[size_t(c)] < 0 || d < minDist_[size_t(c)])) minDist_[size_t(c)] = d;
}

}  // namespace tavimo::solver
