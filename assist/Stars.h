#pragma once
// The stars of a level in the overview, from the child's best move count and the level's fewest.

namespace tavimo::assist {

// 0 when there is no record (or the fewest count is unknown); 3 when the record equals the
// fewest moves, 2 within half again as many, 1 otherwise.
int starsFor(int record, int fewest);

}  // namespace tavimo::assist
