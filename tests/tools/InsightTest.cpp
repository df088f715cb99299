// What a solution asks a child to think of: read from the boxes' paths, for the solver's own
// solutions and for moves played by hand.
#include <gtest/gtest.h>

#include "Insight.h"
#include "game/LevelText.h"
#include "solver/Solver.h"

using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::solver;
using namespace tavimo::tools;

TEST(Insight, TellsDetoursAndOrdersFromTheBoxesPaths) {
  const char* Open = "########\n#@ $  .#\n#      #\n########";
  const char* Queue = "#########\n#@$ $ ..#\n#       #\n#########";  // the front box must go to the far end
  const struct {
    const char* name;
    const char* level;
    const char* moves;  // nullptr: the solver's solution
    bool legal, away, order;
  } cases[] = {
      {"straight along the wall", Open, nullptr, true, false, false},
      {"pushed back one cell first", Open, "drrruLdlluRRRR", true, true, false},
      {"two boxes in a queue", Queue, nullptr, true, false, true},
      {"moves that stop short", Open, "rRR", false, false, false},
      {"a push into the wall", Open, "L", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LevelFromText l = levelFromText(c.level);
    ASSERT_TRUE(l.ok) << l.error;
    const std::string moves = c.moves ? c.moves : solve(l.cells).moves;
    const Insight i = insightOf(l.cells, moves);
    EXPECT_EQ(i.legal, c.legal) << replay(l.cells, moves).error;
    EXPECT_EQ(i.awayPushes > 0, c.away);
    EXPECT_EQ(i.orders > 0, c.order);
    EXPECT_EQ(i.needsThought(), c.away || c.order);
  }
}
