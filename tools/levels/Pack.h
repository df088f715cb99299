#pragma once
// The shipped pack: bands of levels with one, two, ... six boxes in growing rooms. Each band
// draws a pool of candidates, keeps those that use their room well and make the boxes
// interact, and spreads its levels over the pool from easier to harder.
#include <ostream>
#include <vector>

#include "Generator.h"
#include "LevelTable.h"

// How hard a candidate feels: its moves, and three more for each time the man must go round
// to push from another side or push another box.
int difficulty(const Candidate& c);

std::vector<Candidate> buildPack(unsigned seed, int threads, std::ostream& log);

LevelInfo infoOf(int level, const Candidate& c);
