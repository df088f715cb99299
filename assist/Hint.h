#pragma once
// The hint: the next push of a shortest solution (fewest moves, then fewest pushes) from a
// position during play, and the steps that play it on the board.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/PathFinder.h"
#include "game/Position.h"

namespace tavimo::assist {

struct HintPush {
  int16_t boxRow = 0, boxCol = 0;
  int16_t key = 0;  // the arrow key that pushes the box
};

struct Hint {
  enum class Kind {
    Push,       // push holds the next push
    Stuck,      // no box arrangement from here reaches the end
    Impossible, // the level itself can never be finished (more boxes than targets, no man)
    GaveUp,     // too big to search, or stopped
    Nothing,    // no box is left off a target
  } kind = Kind::Nothing;
  HintPush push;
};

// Stored positions beyond which a hint gives up (about 250 MB).
constexpr size_t HintNodeLimit = 4'000'000;

Hint findHint(const game::Position& from, const std::atomic<bool>* stop = nullptr,
              size_t maxNodes = HintNodeLimit);

// findHint that remembers the solution it found: when the board is where that solution goes
// after one of its pushes (the child followed the hint), the next push is known at once.
class HintPlanner {
 public:
  Hint next(const game::Position& from, const std::atomic<bool>* stop = nullptr,
            size_t maxNodes = HintNodeLimit);
  // A solution known already (the pack's own for a level's start): followed without a search.
  void remember(const game::Position& from, const std::string& moves);

 private:
  // Each push of the last solution with the position its walk starts from.
  std::vector<std::pair<game::Position, HintPush>> ahead_;
};

// The man's shortest walk from his cell to the square behind the box, then the push; false
// when he cannot get there. Element 0 is unused, as in every walk.
bool hintSteps(const game::Position& from, const HintPush& push, game::WalkPath& steps);

// The same level with every box where it stood: the man alone may have moved (or changed his
// picture) between the two boards.
bool sameBoxes(const game::Board& a, const game::Board& b);

}  // namespace tavimo::assist
