#pragma once
// A level's fixed layout as the solver and the generator see it: cells the man may stand on,
// targets, squares from which a box can never reach a target, and box-to-target distances.
// Cells are numbered in the level file's order, (row - 1) * 16 + (column - 1).
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "game/LevelFile.h"

namespace tavimo::solver {

constexpr int CellCount = 224;
constexpr int NoCell = -1;

// The four directions in the text notation's order: up, down, left, right.
constexpr char DirLetter[4] = {'u', 'd', 'l', 'r'};

class BoxSet {
 public:
  bool has(int c) const { return (w_[c >> 6] >> (c & 63)) & 1; }
  void add(int c) { w_[c >> 6] |= uint64_t(1) << (c & 63); }
  void remove(int c) { w_[c >> 6] &= ~(uint64_t(1) << (c & 63)); }
  bool subsetOf(const BoxSet& o) const;
  int size() const;
  std::vector<int> cells() const;
  // f(cell) for each box, in cell order.
  template <class F>
  void forEach(F f) const {
    for (size_t i = 0; i < w_.size(); ++i)
      for (uint64_t w = w_[i]; w; w &= w - 1) f(int(i) * 64 + std::countr_zero(w));
  }
  uint64_t hash() const;
  bool operator==(const BoxSet&) const = default;

 private:
  std::array<uint64_t, 4> w_{};
};

// How the man is read: a level file holds him as 57 or 58 (other man codes are inert pictures);
// a board during play shows him by any man code, on floor or on a target.
enum class ManCodes { Stored, Any };

class Puzzle {
 public:
  explicit Puzzle(const game::LevelCells& cells, ManCodes men = ManCodes::Stored);

  // Why the level cannot be searched at all (no man, more boxes than targets), or empty.
  const std::string& problem() const { return problem_; }

  bool open(int c) const { return c >= 0 && open_[size_t(c)]; }
  bool target(int c) const { return c >= 0 && targetSet_.has(c); }
  bool dead(int c) const { return dist_[size_t(c)].empty() || minDist_[size_t(c)] < 0; }
  // The neighbour of c in direction d, or NoCell when it is not open.
  int step(int c, int d) const { return next_[size_t(c)][size_t(d)]; }

  const BoxSet& targets() const { return targetSet_; }
  const std::vector<int>& targetCells() const { return targetCells_; }
  const BoxSet& startBoxes() const { return startBoxes_; }
  int startMan() const { return startMan_; }

  // Pushes a lone box on c needs to reach target t (the index in targetCells), -1 if never.
  int pushDistance(int c, size_t t) const { return dist_[size_t(c)].empty() ? -1 : dist_[size_t(c)][t]; }
  int nearestTarget(int c) const { return minDist_[size_t(c)]; }

  // A box on c (one of boxes) that can never reach a target: it sits on a dead square, or it is
  // frozen along both axes among walls and frozen boxes of which one is off its target.
  bool stuck(int c, const BoxSet& boxes) const;

 private:
  void findDistances();

  std::array<bool, CellCount> open_{};
  std::array<std::array<int, 4>, CellCount> next_{};
  std::array<std::vector<int>, CellCount> dist_;
  std::array<int, CellCount> minDist_{};
  BoxSet targetSet_, startBoxes_;
  std::vector<int> targetCells_;
  int startMan_ = NoCell;
  std::string problem_;
};

}  // namespace tavimo::solver
