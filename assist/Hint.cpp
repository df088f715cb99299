#include "Hint.h"

#include "game/CellCodes.h"
#include "solver/Solver.h"

namespace {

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

Hint findHint(const Board& board, const std::atomic<bool>* stop, size_t maxNodes) {
  return HintPlanner().next(board, stop, maxNodes);
}

HintPlanner::Place HintPlanner::placeOf(const Board& board) {
  Place p;
  for (size_t i = 0; i < p.boxes.size(); ++i) {
    const int32_t v = board.cells()[i];
    p.boxes[i] = cell::isBox(v);
    if (cell::isMan(v)) p.man = int(i);
  }
  return p;
}

Hint HintPlanner::next(const Board& board, const std::atomic<bool>* stop, size_t maxNodes) {
  Place here = placeOf(board);
  for (const auto& [place, push] : ahead_)
    if (place == here) return {Hint::Kind::Push, push};

  ahead_.clear();
  Hint hint;
  const Solution s = solveFrom(board, stop, maxNodes);
  if (s.status != Solution::Status::Solved) {
    hint.kind = kindOf(s.status);
    return hint;
  }
  // Walk the solution: before each push its box and direction, after it the place reached.
  bool first = true;
  for (char c : s.moves) {
    const int16_t k = keyOfLetter(c);
    const int delta = dir::rowStep(k) * Board::Cols + dir::colStep(k);
    here.man += delta;
    if (c < 'A' || c > 'Z') continue;
    const HintPush push{int16_t(here.man / Board::Cols + 1), int16_t(here.man % Board::Cols + 1), k};
    if (first) hint = {Hint::Kind::Push, push};
    else ahead_.back().second = push;
    first = false;
    here.boxes[size_t(here.man)] = false;
    here.boxes[size_t(here.man + delta)] = true;
    ahead_.push_back({here, {}});
  }
  if (!ahead_.empty()) ahead_.pop_back();  // after the last push the level is over
  return hint;
}

bool hintSteps(const Board& board, int manRow, int manCol, const HintPush& push, WalkPath& steps) {
  const int fromRow = push.boxRow - dir::rowStep(push.key), fromCol = push.boxCol - dir::colStep(push.key);
  WalkPath walk{0};
  if ((fromRow != manRow || fromCol != manCol) && !FindPath(board, manRow, manCol, fromRow, fromCol, walk))
    return false;
  walk.push_back(push.key);
  steps = walk;
  return true;
}

bool sameBoxes(const Board& a, const Board& b) {
  const auto withoutMan = [](int32_t v) {
    return cell::isManOnFloor(v) ? cell::Floor : cell::isManOnTarget(v) ? cell::Target : v;
  };
  for (size_t i = 0; i < a.cells().size(); ++i)
    if (withoutMan(a.cells()[i]) != withoutMan(b.cells()[i])) return false;
  return true;
}
