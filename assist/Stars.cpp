/*
 * Grades by whole-number comparison: with fewest 10, 15 earns two stars, 16 one.
 */
#include "Stars.h"

namespace tavimo::assist {

int starsFor(int record, int fewest) {
  if (record <= 0 || fewest <= 0) return 0;
  if (record <= fewest) return 3;
  if (2 * record <= 3 * fewest) return 2;
  return 1;
}

}  // namespace tavimo::assist
