/*
 * Counts a cell code by scanning all 224 cells each call.
 */
#include "Board.h"

#include <algorithm>

namespace tavimo::game {

int Board::count(int32_t code) const { return int(std::count(cells_.begin(), cells_.end(), code)); }

}  // namespace tavimo::game
