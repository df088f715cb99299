// The solver against hand-made levels and against a plain breadth-first search without any
// pruning, so dead squares and frozen boxes never cut off a real solution.
#include <gtest/gtest.h>

#include <map>
#include <queue>

#include "Generator.h"
#include "solver/Puzzle.h"
#include "solver/Solver.h"
#include "SolverPrint.h"
#include "game/LevelText.h"

using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::solver;
using namespace tavimo::tools;

namespace {

// A text that does not parse marks the test as failed but does not end it: ASSERT cannot be used
// in a function that returns a value, so the cells are handed on regardless.
LevelCells level(const std::string& text) {
  const LevelFromText l = levelFromText(text);
  EXPECT_TRUE(l.ok) << l.error;
  return l.cells;
}

// The cheapest solution by Dijkstra over every (boxes, man) position, each step costing
// (pushes, moves) or (moves, pushes) as asked; no pruning of any kind.
std::pair<int, int> plainSearch(const LevelCells& cells, bool pushesFirst) {
  const Puzzle p(cells);
  using State = std::pair<std::vector<int>, int>;
  using Cost = std::pair<int, int>;
  std::map<State, Cost> best;
  // std::greater puts the cheapest entry on top. Pairs compare by their first part, so the second
  // only breaks ties.
  std::priority_queue<std::pair<Cost, State>, std::vector<std::pair<Cost, State>>, std::greater<>> queue;
  const State start{p.startBoxes().cells(), p.startMan()};
  best[start] = {0, 0};
  queue.push({{0, 0}, start});
  while (!queue.empty()) {
    const auto [cost, s] = queue.top();
    queue.pop();
    // A cheaper way to a position is queued beside the old entry, which is skipped here when it
    // surfaces.
    if (best[s] != cost) continue;
    BoxSet boxes;
    for (int b : s.first) boxes.add(b);
    // Tested when a position leaves the queue, not when it enters: only then is its cost final.
    // Targets may stay empty if there are fewer boxes.
    if (boxes.subsetOf(p.targets())) return cost;
    for (int d = 0; d < 4; ++d) {
      const int n = p.step(s.second, d);
      if (n == NoCell) continue;
      BoxSet next = boxes;
      const bool push = boxes.has(n);
      if (push) {
        const int beyond = p.step(n, d);
        // A box moves only onto a free cell, so two boxes in a row block the man.
        if (beyond == NoCell || boxes.has(beyond)) continue;
        next.remove(n);
        next.add(beyond);
      }
      // Every step is one move, and a push adds one to the pushes as well: from {2, 5}, pushes
      // first, a push gives {3, 6} and a walk {2, 6}.
      const Cost c = pushesFirst ? Cost{cost.first + push, cost.second + 1} : Cost{cost.first + 1, cost.second + push};
      const State t{next.cells(), n};
      // Only a strictly lower cost is queued again, so walking in circles ends.
      if (auto it = best.find(t); it == best.end() || c < it->second) {
        best[t] = c;
        queue.push({c, t});
      }
    }
  }
  return {-1, -1};
}

}  // namespace

// The counts are worked out by hand. In the fourth level the solution is r D r d L: five moves, of
// which the two capitals push. In the fifth, d R fills the free target and the box already on one
// stays put.
TEST(Solver, FindsTheFewestMovesOnSmallLevels) {
  struct Case {
    const char* text;
    int moves, pushes;
  } cases[] = {
      {"#####\n#@$.#\n#####", 1, 1},
      {"#######\n#@ $ .#\n#######", 3, 2},
      {"######\n#.$@ #\n#    #\n######", 1, 1},
      // The box must be pushed down, then left: the man walks round it.
      {"#####\n#@  #\n# $ #\n#.  #\n#####", 5, 2},
      {"######\n#@ * #\n# $. #\n######", 2, 1},
  };
  for (const auto& c : cases) {
    const Solution s = solve(level(c.text));
    ASSERT_EQ(s.status, Solution::Status::Solved) << c.text;
    EXPECT_EQ(s.moveCount, c.moves) << c.text;
    EXPECT_EQ(s.pushCount, c.pushes) << c.text;
    // Right counts alone would not show that the moves can be made, so they are played through
    // from the start.
    const ReplayResult r = replay(level(c.text), s.moves);
    EXPECT_TRUE(r.ok && r.solved) << c.text << " " << s.moves << " " << r.error;
  }
}

// In the last level the man stands in a gap of the outer wall and must go round the inner one to
// push the box left; it guards against calling a solvable level hopeless.
TEST(Solver, ProvesLevelsUnsolvableOrRefusesThem) {
  struct Case {
    const char* text;
    Solution::Status status;
  } cases[] = {
      {"#####\n#$ .#\n# @ #\n#####", Solution::Status::Unsolvable},           // box in a corner
      {"#######\n#@$$..#\n#######", Solution::Status::Unsolvable},          // the far box cannot be reached
      {"#######\n#.$ @ #\n#  $  #\n#######", Solution::Status::Invalid},      // more boxes than targets
      {"######\n#.$  #\n# ## #\n#    #\n##@###", Solution::Status::Solved},
  };
  for (const auto& c : cases) EXPECT_EQ(solve(level(c.text)).status, c.status) << c.text;
  EXPECT_EQ(solve(level("#######\n#.$ @ #\n#  $  #\n#######")).error, "the level has more boxes than targets");
}

TEST(Solver, AgreesWithPlainSearchOnGeneratedLevels) {
  // The fixed seed repeats the same random numbers on each run.
  std::mt19937 rng(7);
  int compared = 0;
  for (int attempt = 0; attempt < 400 && compared < 40; ++attempt) {
    // The first value cycles through 1, 2 and 3 with the attempts.
    const RoomRequest room{1 + attempt % 3, 3, 6, 2, 4};
    const auto c = makeCandidate(rng, room);
    if (!c) continue;
    ++compared;
    SCOPED_TRACE(levelToText(c->cells));
    const Solution pushesThenMoves = solve(c->cells, {Metric::PushesThenMoves}), moves = solve(c->cells),
                   pushes = solve(c->cells, {Metric::Pushes});
    // plainSearch returns the count it minimises first, so the pair is turned round for the moves
    // below.
    EXPECT_EQ(std::pair(pushesThenMoves.pushCount, pushesThenMoves.moveCount), plainSearch(c->cells, true));
    EXPECT_EQ(std::pair(moves.moveCount, moves.pushCount), plainSearch(c->cells, false));
    // With this metric only the push count is held to the optimum; the moves may be more.
    EXPECT_EQ(pushes.pushCount, pushesThenMoves.pushCount);
    for (const Solution* s : {&pushesThenMoves, &moves, &pushes}) {
      const ReplayResult r = replay(c->cells, s->moves);
      EXPECT_TRUE(r.ok && r.solved) << s->moves << " " << r.error;
      EXPECT_EQ(r.moveCount, s->moveCount);
      EXPECT_EQ(r.pushCount, s->pushCount);
    }
  }
  // Attempts can yield no level, so this keeps the test from passing on too few comparisons.
  EXPECT_EQ(compared, 40);
}

// Small letters walk, capitals push, and errors count moves from 1. After "rR" the box has gone
// from column 3 to 4 with the target in 5: legal, but not solved.
TEST(Solver, ReplayRefusesIllegalMoves) {
  const LevelCells l = level("#######\n#@ $ .#\n#######");
  EXPECT_EQ(replay(l, "u").error, "move 1 'u' is blocked");
  EXPECT_EQ(replay(l, "rr").error, "move 2 'r' is blocked");     // a box needs a push
  EXPECT_EQ(replay(l, "R").error, "move 1 'R' pushes no box that can move");
  EXPECT_EQ(replay(l, "rx").error, "move 2 'x' is not a direction");
  const ReplayResult r = replay(l, "rR");
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.solved);
  EXPECT_EQ(r.pushCount, 1);
}
