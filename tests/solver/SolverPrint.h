#pragma once
// Solver statuses by name in test failures.
#include <ostream>

#include "solver/Solver.h"

inline void PrintTo(tavimo::solver::Solution::Status s, std::ostream* os) {
  const char* names[] = {"Solved", "Unsolvable", "GaveUp", "Invalid"};
  *os << names[int(s)];
}
