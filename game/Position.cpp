/*
 * Scans the playable cells row by row without stopping at a match, so a later stored man
 * overwrites an earlier one.
 */
#include "Position.h"

#include "CellCodes.h"

namespace tavimo::game {

bool findStoredMan(const Board& cells, int16_t& row, int16_t& col) {
  bool found = false;
  for (int r = 1; r <= Board::Rows; ++r)
    for (int c = 1; c <= Board::Cols; ++c)
      if (cell::isStoredMan(cells.at(r, c))) {
        row = int16_t(r);
        col = int16_t(c);
        found = true;
      }
  return found;
}

}  // namespace tavimo::game
