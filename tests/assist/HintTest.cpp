// The hint's core: its next push from any position, played with the game's own moves.
#include <gtest/gtest.h>

#include <filesystem>

#include "HintPlay.h"
#include "assist/Hint.h"
#include "game/LevelText.h"
#include "game/Step.h"

using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;

namespace {

// Eight boxes in an open room: far too many positions to search in a test.
const char* BigRoom =
    "################\n"
    "#@             #\n"
    "#  $  $  $  $  #\n"
    "#              #\n"
    "#  $  $  $  $  #\n"
    "#              #\n"
    "#     ........ #\n"
    "################";

Position positionOf(const char* text) {
  const LevelFromText l = levelFromText(text);
  EXPECT_TRUE(l.ok) << l.error;
  Position p;
  p.board.setCells(l.cells);
  findStoredMan(p.board, p.ManRow, p.ManCol);
  return p;
}

struct HintGame : ::testing::Test {
  TempHome home;
  RecordingHost host;
  Game game{home.folder(), host};

  void load(int n) {
    home.copyFromProgram("BBK/BOX" + std::to_string(n) + ".bbk");
    game.setFileNum(int16_t(n));
    ASSERT_EQ(game.LoadLevel(), 1);
  }
  void load(const char* text) {
    std::filesystem::create_directories(home.path("BBK"));
    ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX1.bbk"), levelFromText(text).cells));
    game.setFileNum(1);
    ASSERT_EQ(game.LoadLevel(), 1);
  }
  void play(const char* keys) {
    for (const char* k = keys; *k; ++k) {
      const char m = char(*k | 0x20);  // upper case marks a push; the game decides what a step does
      game.MoveMan(m == 'l' ? dir::Left : m == 'u' ? dir::Up : m == 'r' ? dir::Right : dir::Down);
    }
  }
};

}  // namespace

TEST_F(HintGame, RepeatedHintsSolveShippedLevelsInTheFewestMoves) {
  // levels.txt's fewest moves; every level of the pack is played so in the pack test.
  const struct {
    int level, moves;
  } cases[] = {{1, 3}, {7, 10}, {23, 27}, {58, 43}};
  for (const auto& c : cases)
    for (bool remember : {false, true}) {
      SCOPED_TRACE("level " + std::to_string(c.level) + (remember ? ", remembered" : ", afresh"));
      load(c.level);
      const HintRun run = solveWithHints(game, host, remember);
      EXPECT_TRUE(run.solved) << run.failure;
      EXPECT_EQ(run.moves, c.moves);
    }
}

TEST_F(HintGame, AfterADetourTheHintsFindTheShortestWayFromThere) {
  load("#########\n"
       "#   $  .#\n"
       "#@      #\n"
       "#########");
  play("rrrrrulL");  // round the box and push it one square away from its target
  const HintRun run = solveWithHints(game, host);
  EXPECT_TRUE(run.solved) << run.failure;
  EXPECT_EQ(run.moves, 8);  // back round it (4), then 4 pushes along the wall
  EXPECT_EQ(run.pushes, 4);
}

TEST_F(HintGame, AStuckBoxGivesNoPush) {
  const char* room =
      "######\n"
      "#    #\n"
      "# $@ #\n"
      "#   .#\n"
      "######";
  load(room);
  play("ulD");  // down onto the bottom row: it can still slide to the target
  EXPECT_EQ(findHint(game.position()).kind, Hint::Kind::Push);
  load(room);
  play("L");  // against the left wall, no target there
  EXPECT_EQ(findHint(game.position()).kind, Hint::Kind::Stuck);
}

TEST(Hint, LevelsThatCannotEndAndBoardsWithNothingToDo) {
  EXPECT_EQ(findHint(positionOf("#######\n#.$ @ #\n#  $  #\n#######")).kind, Hint::Kind::Impossible);
  EXPECT_EQ(findHint(positionOf("#####\n#@* #\n#####")).kind, Hint::Kind::Nothing);
}

TEST(Hint, ARememberedSolutionIsFollowedPushByPush) {
  // The man between two boxes: either may go first.
  const Position start = positionOf("#######\n#.$@$.#\n#######");
  for (const char* known : {"RlL", "LrR"}) {
    SCOPED_TRACE(known);
    HintPlanner planner;
    planner.remember(start, known);
    Hint h = planner.next(start);
    ASSERT_EQ(h.kind, Hint::Kind::Push);
    EXPECT_EQ(h.push.key, known[0] == 'R' ? dir::Right : dir::Left);
    Position p = start;
    apply(p, step(p, h.push.key));
    h = planner.next(p);
    ASSERT_EQ(h.kind, Hint::Kind::Push);
    EXPECT_EQ(h.push.key, known[0] == 'R' ? dir::Left : dir::Right);
  }
}

TEST(Hint, AStoppedSearchGivesUp) {
  std::atomic<bool> stop = true;
  EXPECT_EQ(findHint(positionOf(BigRoom), &stop).kind, Hint::Kind::GaveUp);
}
