// The stuck-box check behind the status bar's warning, and the overview's stars.
#include <gtest/gtest.h>

#include "assist/Stars.h"
#include "assist/StuckCheck.h"
#include "game/LevelText.h"

using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;

TEST(StuckCheck, BoxesThatCanNeverReachATarget) {
  const struct {
    const char* text;
    bool stuck;
  } cases[] = {
      {"#####\n#$  #\n# @.#\n#####", true},            // in a corner, off target
      {"#####\n#*  #\n# @.#\n#####", false},           // in a corner on its target
      {"######\n#.   #\n# $@ #\n#    #\n######", false}, // free in the room
      {"######\n#   .#\n#$ @ #\n#    #\n######", true},   // along a wall with no target on it
      // Side by side against the wall: neither can move again, though a target is on that wall.
      {"########\n#  $$ .#\n#@    .#\n########", true},
      {"########\n#  $ $.#\n#@    .#\n########", false},
  };
  for (const auto& c : cases) {
    const LevelFromText l = levelFromText(c.text);
    ASSERT_TRUE(l.ok) << l.error;
    Board b;
    b.setCells(l.cells);
    EXPECT_EQ(hasStuckBox(b), c.stuck) << c.text;
  }
}

TEST(Stars, FromTheRecordAndTheFewestMoves) {
  const struct {
    int record, fewest, stars;
  } cases[] = {
      {0, 10, 0},   // no record
      {12, 0, 0},   // fewest moves unknown
      {10, 10, 3},  // equal
      {9, 10, 3},   // a record below the fewest can only come from an edited file
      {15, 10, 2},  // half again as many
      {16, 10, 1},
      {400, 10, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(starsFor(c.record, c.fewest), c.stars) << c.record << " for " << c.fewest;
}
