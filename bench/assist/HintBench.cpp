// The first hint on each shipped level by a full search (as after a detour), the slowest
// against its goal; the same hint where the pack's solution is known (the level's start); and the
// stuck-box check that follows every move.
#include <chrono>
#include <cstdio>
#include <string>

#include "assist/Hint.h"
#include "assist/LevelShelf.h"
#include "assist/StuckCheck.h"
#include "game/LevelFile.h"

using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;

namespace {
double since(std::chrono::steady_clock::time_point start) {
  // A double count keeps fractions of a millisecond: 250 microseconds gives 0.25, where whole
  // milliseconds would give 0 and hide the stuck-box figure.
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

// Returns 1 at the first level that cannot be read or gets no push; a missed goal is only printed
// and still returns 0.
int main() {
  const std::string folder = std::string(TAVIMO_SOURCE_DIR) + "/data/BBK/";
  double slowest = 0, slowestCheck = 0;
  int slowestLevel = 0;
  for (int n = 1; n <= 100; ++n) {
    const LevelRead level = readLevelFile(folder + "BOX" + std::to_string(n) + ".bbk");
    if (level.status != LevelReadStatus::Ok) {
      std::printf("   level %d: cannot read\n", n);
      return 1;
    }
    Position p;
    p.board.setCells(level.cells);
    // Must follow setCells, since the man is looked for on the filled board; his row and column
    // are written into p.
    findStoredMan(p.board, p.ManRow, p.ManCol);
    const Board& board = p.board;
    auto start = std::chrono::steady_clock::now();
    const Hint h = findHint(p);
    const double ms = since(start);
    if (h.kind != Hint::Kind::Push) {
      std::printf("   level %d: no hint\n", n);
      return 1;
    }
    if (ms > slowest) slowest = ms, slowestLevel = n;
    constexpr int Checks = 200;
    bool stuck = false;
    start = std::chrono::steady_clock::now();
    // One check is too short to time well, so the whole loop is timed and divided: 20 ms for 200
    // checks is 0.1 ms each.
    for (int i = 0; i < Checks; ++i) stuck = stuck || hasStuckBox(board);
    slowestCheck = std::max(slowestCheck, since(start) / Checks);
    if (stuck) std::printf("   level %d: a stuck box at the start\n", n);
  }
  std::printf("hint on the hardest shipped level (%d), searched: %.0f ms (goal: under 200 ms: %s)\n", slowestLevel,
              slowest, slowest < 200 ? "met" : "MISSED");
  {
    const ProgramFolder home(TAVIMO_SOURCE_DIR "/data");
    Position p;
    // The status needs no second look, as the loop above has already read this level successfully.
    p.board.setCells(readLevelFile(folder + "BOX" + std::to_string(slowestLevel) + ".bbk").cells);
    findStoredMan(p.board, p.ManRow, p.ManCol);
    // The clock starts after the level is read, so the figure covers making the planner, fetching
    // the solution and the hint.
    const auto start = std::chrono::steady_clock::now();
    HintPlanner planner;
    // Has to come before next, which otherwise would have no solution to draw on.
    planner.remember(p, packSolution(home, slowestLevel, p.board.cells()));
    const Hint h = planner.next(p);
    std::printf("the same hint at the level's start, from the pack's solution: %.2f ms%s\n", since(start),
                h.kind == Hint::Kind::Push ? "" : " (NO PUSH)");
  }
  std::printf("stuck-box check after a move, slowest level: %.3f ms (goal: under 1 ms: %s)\n", slowestCheck,
              slowestCheck < 1 ? "met" : "MISSED");
  return 0;
}
