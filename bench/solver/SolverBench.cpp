// The solver over the whole shipped pack, on one core: total time against the goal.
#include <chrono>
#include <cstdio>
#include <string>

#include "solver/Solver.h"
#include "game/LevelFile.h"

using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::solver;

// Exits with 1 as soon as a level file cannot be read, leaving the remaining runs unmeasured, or
// at the end if a run that has a goal left a level unsolved.
int main() {
  const std::string folder = std::string(TAVIMO_SOURCE_DIR) + "/data/BBK/";
  struct Run {
    const char* name;
    Metric metric;
    double goal;  // seconds for the 100 levels; 0 = no goal, shown for comparison
  } runs[] = {{"fewest moves, then pushes (the pack's counts)", Metric::Moves, 10.0},
              {"fewest pushes, then moves", Metric::PushesThenMoves, 0},
              {"fewest pushes only", Metric::Pushes, 0}};
  int status = 0;  // a missed time goal is reported, not failed: timings vary between machines
  for (const auto& run : runs) {
    double total = 0, slowest = 0;
    int slowestLevel = 0, solved = 0;
    size_t nodes = 0;
    for (int n = 1; n <= 100; ++n) {
      const LevelRead level = readLevelFile(folder + "BOX" + std::to_string(n) + ".bbk");
      if (level.status != LevelReadStatus::Ok) {
        std::printf("   level %d: cannot read\n", n);
        return 1;
      }
      SolveOptions options;
      options.metric = run.metric;
      // The clock starts after the level file has been read, so the total holds solving time
      // alone.
      const auto start = std::chrono::steady_clock::now();
      const Solution s = solve(level.cells, options);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      total += seconds;
      nodes += s.nodes;
      solved += s.status == Solution::Status::Solved;
      // Strictly greater, so of two levels that take equally long the earlier one is named.
      if (seconds > slowest) slowest = seconds, slowestLevel = n;
    }
    std::printf("solver, %s: %d of 100 levels solved in %.2f s, %zu positions; slowest level %d, %.2f s",
                run.name, solved, total, nodes, slowestLevel, slowest);
    if (run.goal > 0) {
      // The unrounded total is compared: 9.996 s prints as 10.00 and still meets the goal of 10,
      // while exactly 10 misses it.
      std::printf(" (goal: under %.0f s: %s)", run.goal, total < run.goal ? "met" : "MISSED");
      // 99 solved in the run by moves makes the status 1; the two runs by pushes have goal 0 and
      // never reach this test.
      if (solved != 100) status = 1;
    }
    std::printf("\n");
  }
  return status;
}
