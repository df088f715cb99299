#pragma once
// An optimal solver for levels of the puzzle: A* over box positions with dead squares,
// frozen-box deadlocks and a transposition table.
//   Moves: the fewest moves, and among those the fewest pushes (the pack's counts, as the game
//     counts moves); the slowest, as the estimate of what is left counts pushes only.
//   PushesThenMoves: the fewest pushes, and among those the fewest moves.
//   Pushes: the fewest pushes; the table keys the man by his normalised cell (the lowest cell he
//     can reach), so it is the fastest, but its moves are not the fewest.
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "Puzzle.h"
#include "game/LevelFile.h"

namespace tavimo::solver {

enum class Metric { Moves, PushesThenMoves, Pushes };

struct SolveOptions {
  Metric metric = Metric::Moves;
  size_t maxNodes = 10'000'000;  // give up beyond this many stored positions (about 600 MB)
  ManCodes men = ManCodes::Stored;  // Any: the cells are a board during play
  const std::atomic<bool>* stop = nullptr;  // give up soon after it turns true (another thread)
};

struct Solution {
  enum class Status { Solved, Unsolvable, GaveUp, Invalid };
  Status status = Status::Invalid;
  std::string moves;  // l u r d, upper case for a push
  int moveCount = 0;
  int pushCount = 0;
  size_t nodes = 0;   // positions stored
  std::string error;  // for Invalid: why the level cannot be searched
};

Solution solve(const game::LevelCells& cells, const SolveOptions& options = {});

// Plays moves on the level by the game's own step rule (game/Step.h): each letter one step, an
// upper-case letter must push a box and a lower-case one must not.
struct ReplayResult {
  bool ok = false;       // every move was legal
  bool solved = false;   // no box is left off a target afterwards
  std::string error;     // the first illegal move
  int moveCount = 0;
  int pushCount = 0;
};

ReplayResult replay(const game::LevelCells& cells, std::string_view moves);

}  // namespace tavimo::solver
