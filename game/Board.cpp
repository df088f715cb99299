#include "Board.h"

#include <algorithm>

int Board::count(int32_t code) const { return int(std::count(cells_.begin(), cells_.end(), code)); }
