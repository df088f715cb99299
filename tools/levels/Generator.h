#pragma once
// Candidate levels of our own: a tidy room (a rectangle, perhaps with cut corners and a few
// wall blocks, often mirrored), targets placed at random, and the boxes pulled backwards from
// the solved position to the arrangement that needs the most pushes. The solver then measures
// each candidate.
#include <random>
#include <optional>

#include "Solver.h"

struct RoomRequest {
  int boxes = 1;
  int minWidth = 3, maxWidth = 8;   // inside the walls
  int minHeight = 1, maxHeight = 6;
  size_t pullLimit = 600'000;       // positions explored backwards from the solved level
};

struct Candidate {
  LevelCells cells{};
  int boxes = 0;
  int width = 0, height = 0;  // with the walls
  int floor = 0;              // cells inside the walls
  Solution solution;          // optimal in moves
  int switches = 0;           // how often the pushed box changes: pushes that interact
  int touched = 0;            // floor cells the solution uses (by man or box)
};

// Nothing when the room or the targets came out unusable; callers simply try again.
std::optional<Candidate> makeCandidate(std::mt19937& rng, const RoomRequest& request);

// Measures a solved level: switches and touched cells of its solution.
void measure(Candidate& c);
