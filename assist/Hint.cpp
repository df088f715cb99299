/*
 * Finds the next push by first looking the position up in a plan kept from the last solution, and
 * running the solver only on a miss. A solved search is replayed with the game's own step rule,
 * which turns its move letters into a new plan; a failed search empties the plan. hintSteps then
 * expands one planned push into the keys that play it.
 */
#include "Hint.h"

#include "game/CellCodes.h"
#include "game/Step.h"
#include "solver/Solver.h"

using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::solver;

namespace tavimo::assist {

namespace {

// Setting bit 0x20 folds the case, so 'U' (0x55) reads as 'u' (0x75). A letter that is not u, d or
// l counts as Right.
int16_t keyOfLetter(char c) {
  switch (c | 0x20) {
    case 'u': return dir::Up;
    case 'd': return dir::Down;
    case 'l': return dir::Left;
    default: return dir::Right;
  }
}

Solution solveFrom(const Board& board, const std::atomic<bool>* stop, size_t maxNodes) {
  SolveOptions options;
  options.men = ManCodes::Any;
  options.stop = stop;
  options.maxNodes = maxNodes;
  return solve(board.cells(), options);
}

Hint::Kind kindOf(Solution::Status s) {
  switch (s) {
    case Solution::Status::Invalid: return Hint::Kind::Impossible;
    case Solution::Status::Unsolvable: return Hint::Kind::Stuck;
    case Solution::Status::GaveUp: return Hint::Kind::GaveUp;
    case Solution::Status::Solved: break;
  }
  return Hint::Kind::Push;
}

}  // namespace

Hint findHint(const Position& from, const std::atomic<bool>* stop, size_t maxNodes) {
  return HintPlanner().next(from, stop, maxNodes);
}

Hint HintPlanner::next(const Position& from, const std::atomic<bool>* stop, size_t maxNodes) {
  // Position and boxes must both match, because the stored push belongs to the walk that starts
  // there. A child who stops midway through a walk therefore causes a new search.
  for (const auto& [p, push] : ahead_)
    if (p.ManRow == from.ManRow && p.ManCol == from.ManCol && sameBoxes(p.board, from.board))
      return {Hint::Kind::Push, push};

  const Solution s = solveFrom(from.board, stop, maxNodes);
  if (s.status != Solution::Status::Solved) {
    ahead_.clear();
    return {kindOf(s.status), {}};
  }
  remember(from, s.moves);
  // The first planned push starts from this very position. A solution without a push leaves the
  // plan empty, which gives the default kind, Nothing.
  return ahead_.empty() ? Hint{} : Hint{Hint::Kind::Push, ahead_.front().second};
}

void HintPlanner::remember(const Position& from, const std::string& moves) {
  // Play the solution by the game's rule: each push with the position its walk starts from.
  ahead_.clear();
  // p follows every move, while walkStart stays where the last push ended until the next push is
  // recorded.
  Position p = from, walkStart = from;
  for (char c : moves) {
    const int16_t k = keyOfLetter(c);
    const Move m = step(p, k);
    if (m.kind == Move::Kind::Refused) break;  // not a solution of this position after all
    apply(p, m);
    if (m.kind == Move::Kind::Push) {
      ahead_.push_back({walkStart, {m.toRow, m.toCol, k}});
      walkStart = p;
    }
  }
}

bool hintSteps(const Position& from, const HintPush& push, WalkPath& steps) {
  // The man must stand one step back from the box: with a column step of +1, a box in column 6 is
  // pushed from column 5. If he is there already, no path is searched and the walk is just the
  // push. The caller's steps change only on success.
  const int fromRow = push.boxRow - dir::rowStep(push.key), fromCol = push.boxCol - dir::colStep(push.key);
  WalkPath walk{0};
  if ((fromRow != from.ManRow || fromCol != from.ManCol) &&
      !FindPath(from.board, from.ManRow, from.ManCol, fromRow, fromCol, walk))
    return false;
  walk.push_back(push.key);
  steps = walk;
  return true;
}

bool sameBoxes(const Board& a, const Board& b) {
  // The man's picture hides what he stands on, so it is reduced to plain floor or target before
  // comparing.
  const auto withoutMan = [](int32_t v) {
    return cell::isManOnFloor(v) ? cell::Floor : cell::isManOnTarget(v) ? cell::Target : v;
  };
  for (size_t i = 0; i < a.cells().size(); ++i)
    if (withoutMan(a.cells()[i]) != withoutMan(b.cells()[i])) return false;
  return true;
}

}  // namespace tavimo::assist
