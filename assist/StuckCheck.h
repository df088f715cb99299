#pragma once
// The warning after a push: a box that can no longer reach any target, by the solver's cheap
// checks only (a dead square, boxes frozen against walls and each other off their targets).
#include "game/Board.h"

namespace tavimo::assist {

bool hasStuckBox(const game::Board& board);

}  // namespace tavimo::assist
