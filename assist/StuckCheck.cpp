#include "StuckCheck.h"

#include "solver/Puzzle.h"

using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::solver;

namespace tavimo::assist {

bool hasStuckBox(const Board& board) {
  const Puzzle p(board.cells(), ManCodes::Any);
  // A level that cannot be searched at all is the hint's to explain, not a stuck box.
  if (!p.problem().empty()) return false;
  const BoxSet& boxes = p.startBoxes();
  for (int c : boxes.cells())
    if (p.stuck(c, boxes)) return true;
  return false;
}

}  // namespace tavimo::assist
