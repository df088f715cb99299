#pragma once
// Candidate levels of our own: a room of some shape, targets placed at random (in a storage
// room, all of them there), and the boxes pulled backwards from the solved position to the
// arrangement that needs the most pushes. The solver then measures each candidate.
#include <random>
#include <optional>

#include "Insight.h"
#include "solver/Solver.h"

namespace tavimo::tools {

// The pack's counts are the fewest moves (then the fewest pushes), as the game counts moves.
constexpr solver::Metric PackMetric = solver::Metric::Moves;

enum class Shape {
  Tidy,      // a rectangle, perhaps with cut corners and a few wall blocks, often mirrored
  Pillars,   // a hall with a regular grid of pillars
  TwoRooms,  // two rooms joined by a corridor
  Storage,   // a hall with a small store behind a door; the targets are in the store
  Ell,       // two wide bars meeting at a corner
  Tee,       // a wide bar with a stem from its middle
};

struct RoomRequest {
  int boxes = 1;
  int minWidth = 3, maxWidth = 8;   // inside the walls
  int minHeight = 1, maxHeight = 6;
  int maxFloor = 0;                 // more wall blocks until the floor is no larger; 0 = any
  size_t pullLimit = 600'000;       // positions explored backwards from the solved level
  size_t solverLimit = 10'000'000;  // positions the solver may store before the room is dropped
  Shape shape = Shape::Tidy;
};

struct Candidate {
  game::LevelCells cells{};
  Shape shape = Shape::Tidy;
  int boxes = 0;
  int width = 0, height = 0;  // with the walls
  int floor = 0;              // cells inside the walls
  solver::Solution solution;          // optimal by PackMetric
  int switches = 0;           // how often the pushed box changes: pushes that interact
  int runs = 0;               // pushes that do not go straight on from the push before
  int touched = 0;            // floor cells the solution uses (by man or box)
  Insight insight;            // what the solution asks a child to think of
};

// Nothing when the room or the targets came out unusable; callers simply try again.
std::optional<Candidate> makeCandidate(std::mt19937& rng, const RoomRequest& request);

}  // namespace tavimo::tools
