#pragma once
// The puzzle's one rule: what a step of the man does to a position. Pure: the game's moves, the
// path search's walkable test and the solver's replay ask it; only apply() writes.
#include <array>
#include <cstdint>

#include "CellCodes.h"
#include "Direction.h"
#include "Position.h"

namespace tavimo::game {

struct CellChange {
  int16_t row = 0, col = 0;
  int32_t code = 0;
};

struct Move {
  enum class Kind { Refused, Step, Push } kind = Kind::Refused;
  // The cells the move writes, in the order they are written: the box's new cell (a push), the
  // man's new cell, and his old one when it shows him.
  std::array<CellChange, 3> changes{};
  int changeCount = 0;
  int16_t toRow = 0, toCol = 0;  // where the man stands afterwards
  int16_t boxesDelta = 0;        // -1 when a box reaches a target, +1 when it leaves one
};

// The man may enter a cell of this code by a plain step; a box may be pushed onto it.
constexpr bool canEnter(int32_t code) { return code == cell::Floor || code == cell::Target; }

// The move key k (an arrow key's code) makes in p. Anything but an arrow is refused.
Move step(const Position& p, int k);

// Writes the move into p (a refused move changes nothing). BoxesLeft stays in 16 bits.
void apply(Position& p, const Move& m);

}  // namespace tavimo::game
