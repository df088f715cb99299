#pragma once
// The shipped pack: a fixed gentle opening of one-box levels, then bands of levels with two,
// three, ... six boxes in rooms of many shapes and sizes. Each band draws a pool of candidates
// whose solutions ask for some thought, and picks a ramp from it that rises in moves without a
// steep step, from small rooms to ones that fill the board.
#include <ostream>
#include <vector>

#include "Generator.h"
#include "solver/LevelTable.h"

namespace tavimo::tools {

// A band's step from one level to the next may add at most half the moves.
constexpr double LargestStep = 1.5;
// No room size (with the walls) is used by more levels than this.
constexpr int MostOfOneSize = 15;

std::vector<Candidate> buildPack(unsigned seed, int threads, std::ostream& log);

solver::LevelInfo infoOf(int level, const Candidate& c);

}  // namespace tavimo::tools
