#pragma once
// The shipped pack: bands of levels with one, two, ... six boxes in growing rooms. Each band
// draws a pool of candidates, keeps those that use their room well and make the boxes
// interact, and spreads its levels over the pool from easier to harder.
#include <ostream>
#include <vector>

#include "Generator.h"
#include "solver/LevelTable.h"

std::vector<Candidate> buildPack(unsigned seed, int threads, std::ostream& log);

LevelInfo infoOf(int level, const Candidate& c);
