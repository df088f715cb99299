#pragma once
// The 14 x 16 grid of cell codes, indexed from 1. Every read outside the board yields 0
// (Outside), so neighbour tests at the edge see an impassable cell.
#include <array>
#include <cstdint>

namespace tavimo::game {

class Board {
 public:
  static constexpr int Rows = 14;
  static constexpr int Cols = 16;
  static constexpr int Cells = Rows * Cols;

  static constexpr bool inside(int r, int c) { return r >= 1 && r <= Rows && c >= 1 && c <= Cols; }

  int32_t at(int r, int c) const { return inside(r, c) ? cells_[index(r, c)] : 0; }
  void set(int r, int c, int32_t code) {
    if (inside(r, c)) cells_[index(r, c)] = code;
  }
  void clear() { cells_.fill(0); }
  int count(int32_t code) const;

  // Reading order: row 1 columns 1-16, then row 2, ... as the level file stores them.
  const std::array<int32_t, Cells>& cells() const { return cells_; }
  void setCells(const std::array<int32_t, Cells>& cells) { cells_ = cells; }

  bool operator==(const Board&) const = default;

 private:
  static constexpr int index(int r, int c) { return (r - 1) * Cols + (c - 1); }
  std::array<int32_t, Cells> cells_{};
};

}  // namespace tavimo::game
