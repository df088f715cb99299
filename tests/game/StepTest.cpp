// The step rule on its own: what a move reports, what apply() writes, and the neighbour test.
#include <gtest/gtest.h>

#include "RecordingHost.h"
#include "game/CellCodes.h"
#include "game/Step.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace {

// Builds a position without a Game, with the top-left character at row 1, column 1. BoxesLeft
// counts boxes off their targets, so it must be set after the cells.
Position positionOf(const std::string& text) {
  Position p;
  p.board.setCells(cellsOf(text));
  EXPECT_TRUE(findStoredMan(p.board, p.ManRow, p.ManCol));
  p.BoxesLeft = int16_t(p.board.count(cell::Box));
  return p;
}

TEST(StepTest, PushReportsEveryCellItWritesAndApplyWritesExactlyThose) {
  // The man steps off a target he was shown on (after a first step) and pushes a box onto one.
  Position p = positionOf("#######\n#@.$. #\n#######\n");
  // A plain step from column 2 onto the target at column 3, so that the push below has a target to
  // restore.
  apply(p, step(p, dir::Right));
  ASSERT_EQ(p.board.at(2, 3), cell::manOnTargetAfter(0, 1));
  const Position before = p;
  const Move m = step(p, dir::Right);
  EXPECT_EQ(p, before);  // asking changes nothing
  ASSERT_EQ(m.kind, Move::Kind::Push);
  ASSERT_EQ(m.changeCount, 3);
  const std::vector<std::tuple<int, int, int32_t>> written = {
      {m.changes[0].row, m.changes[0].col, m.changes[0].code},
      {m.changes[1].row, m.changes[1].col, m.changes[1].code},
      {m.changes[2].row, m.changes[2].col, m.changes[2].code}};
  // The order runs from far to near: the box's new cell, the man's new cell, the cell he leaves.
  // That last one becomes a target again, not floor.
  EXPECT_EQ(written, (std::vector<std::tuple<int, int, int32_t>>{
                         {2, 5, cell::BoxOnTarget}, {2, 4, cell::manOnFloorAfter(0, 1)}, {2, 3, cell::Target}}));
  EXPECT_EQ(m.boxesDelta, -1);
  apply(p, m);
  EXPECT_EQ(p.ManRow, 2);
  EXPECT_EQ(p.ManCol, 4);
  EXPECT_EQ(p.BoxesLeft, 0);
  // Starting from the old board and setting just the three reported cells shows that apply()
  // touched no others.
  Board expected = before.board;
  for (int i = 0; i < 3; ++i) expected.set(m.changes[size_t(i)].row, m.changes[size_t(i)].col, m.changes[size_t(i)].code);
  EXPECT_EQ(p.board, expected);
}

TEST(StepTest, RefusedMovesChangeNothing) {
  const Position start = positionOf("#####\n#@$$#\n#   #\n#####\n");
  // Up and left meet walls, right meets two boxes, and 0 and 65 are no arrows. Down is missing
  // because that cell is free.
  for (int k : {int(dir::Up), int(dir::Left), int(dir::Right), 0, 65}) {
    Position p = start;
    const Move m = step(p, k);
    EXPECT_EQ(m.kind, Move::Kind::Refused) << k;
    EXPECT_EQ(m.changeCount, 0) << k;
    apply(p, m);
    EXPECT_EQ(p, start) << k;
  }
  Position nowhere = start;
  // Row and column 0 mean that the man has no place, so even down is refused now.
  nowhere.ManRow = nowhere.ManCol = 0;
  for (int k : {dir::Left, dir::Up, dir::Right, dir::Down}) EXPECT_EQ(step(nowhere, k).kind, Move::Kind::Refused) << k;
}

TEST(StepTest, TowardsNamesOnlyNeighbours) {
  // Diagonal cells, cells two away and the man's own cell give 0.
  struct Case { int r, c; int16_t key; } cases[] = {
      {6, 5, dir::Down}, {4, 5, dir::Up}, {5, 6, dir::Right}, {5, 4, dir::Left},
      {5, 5, 0}, {6, 6, 0}, {5, 7, 0}, {3, 5, 0}};
  for (const Case& c : cases) EXPECT_EQ(dir::towards(5, 5, c.r, c.c), c.key) << c.r << "," << c.c;
}

}  // namespace
