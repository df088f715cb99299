// Every shipped level: its file, its shape, its line in levels.txt, and a solution found by the
// solver and played through the game's own rules to the level's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Generator.h"
#include "Insight.h"
#include "solver/LevelTable.h"
#include "solver/Solver.h"
#include "tests/solver/SolverPrint.h"
#include "game/Board.h"
#include "game/CellCodes.h"
#include "tests/assist/HintPlay.h"
#include "tests/game/RecordingHost.h"

using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::solver;
using namespace tavimo::tools;

namespace {

const std::string Folder = std::string(TAVIMO_SOURCE_DIR) + "/data/BBK/";
constexpr int PackSize = 100;

// A table that cannot be parsed is reported here and comes back empty; the size check in each test
// then stops it before it indexes a level.
std::vector<LevelInfo> table() {
  std::ifstream in(Folder + "levels.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  const auto t = parseLevelTable(ss.str(), &error);
  EXPECT_TRUE(t) << error;
  return t ? *t : std::vector<LevelInfo>{};
}

int count(const Board& b, int32_t code) { return b.count(code); }

// The format and shape rules of a shipped level; returns the cells inside the walls.
int checkShape(const Board& b, const LevelInfo& info) {
  for (int32_t v : b.cells()) {
    const bool known = v == cell::Outside || v == cell::Wall || v == cell::Floor || v == cell::Box ||
                       v == cell::Target || v == cell::BoxOnTarget || v == cell::ManStored;
    EXPECT_TRUE(known) << "code " << v;
  }
  EXPECT_EQ(count(b, cell::ManStored), 1);
  EXPECT_EQ(count(b, cell::Box), count(b, cell::Target)) << "boxes off target and empty targets";
  // A box already on its target has its own code and is not counted, so at least one box is left
  // to push.
  EXPECT_GE(count(b, cell::Box), 1);

  int manR = 0, manC = 0;
  for (int r = 1; r <= Board::Rows; ++r)
    for (int c = 1; c <= Board::Cols; ++c)
      if (b.at(r, c) == cell::ManStored) manR = r, manC = c;
  // The man's side of the walls: it must never touch the outside or the board's edge.
  Board inside;
  // A flood fill from the man's cell in the four directions he can walk. Boxes do not stop it,
  // since they can be pushed away; only walls do.
  std::vector<std::pair<int, int>> stack{{manR, manC}};
  // Cells are marked when they go on the stack, not when they come off. None is pushed twice, so
  // reached counts distinct cells.
  inside.set(manR, manC, 1);
  int reached = 0;
  while (!stack.empty()) {
    auto [r, c] = stack.back();
    stack.pop_back();
    ++reached;
    const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : d) {
      const int nr = r + s[0], nc = c + s[1];
      EXPECT_TRUE(Board::inside(nr, nc) && b.at(nr, nc) != cell::Outside)
          << "the man can walk off at row " << nr << ", column " << nc;
      // The check above only reports and does not stop the loop, so cells off the board or outside
      // must be skipped here as well.
      if (!Board::inside(nr, nc) || inside.at(nr, nc) || b.at(nr, nc) == cell::Wall || b.at(nr, nc) == cell::Outside)
        continue;
      inside.set(nr, nc, 1);
      stack.push_back({nr, nc});
    }
  }
  int top = 99, bottom = 0, left = 99, right = 0;
  for (int r = 1; r <= Board::Rows; ++r)
    for (int c = 1; c <= Board::Cols; ++c) {
      const int32_t v = b.at(r, c);
      if (v == cell::Outside) continue;
      top = std::min(top, r), bottom = std::max(bottom, r), left = std::min(left, c), right = std::max(right, c);
      if (v != cell::Wall) {
        // A cell that is neither wall nor outside but was not reached lies in a sealed room or
        // beyond the walls.
        EXPECT_TRUE(inside.at(r, c)) << "a cell beyond the walls at row " << r << ", column " << c;
        continue;
      }
      bool touches = false;  // tidy: every wall borders the level
      // Looks at all eight neighbours, because the corner wall of a room touches its floor only
      // diagonally.
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) touches = touches || inside.at(r + dr, c + dc);
      EXPECT_TRUE(touches) << "a stray wall at row " << r << ", column " << c;
    }
  // top - 1 rows are free above and Rows - bottom below. A level 5 rows high on the 14-row board
  // leaves 9, so it can sit on rows 5 to 9, with 4 free above and 5 below; an odd remainder cannot
  // be split evenly, hence the 1.
  EXPECT_LE(std::abs((top - 1) - (Board::Rows - bottom)), 1) << "not centred from top to bottom";
  EXPECT_LE(std::abs((left - 1) - (Board::Cols - right)), 1) << "not centred from left to right";
  EXPECT_EQ(right - left + 1, info.width);
  EXPECT_EQ(bottom - top + 1, info.height);
  EXPECT_EQ(count(b, cell::Box) + count(b, cell::BoxOnTarget), info.boxes);
  // The caller compares this with the floor figure in levels.txt, which therefore includes the
  // cells under the boxes, the targets and the man.
  return reached;
}

// Plays the moves with the game's own rules; the level must end exactly at the last one.
void playThroughGame(int n, const LevelCells& cells, const std::string& moves) {
  // The cells are written out as a level file and loaded again, so the game takes its usual way
  // in.
  TempHome home;
  std::filesystem::create_directories(home.path("BBK"));
  ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX" + std::to_string(n) + ".bbk"), cells));
  RecordingHost host;
  Game game(home.folder(), host);
  game.setFileNum(int16_t(n));
  ASSERT_EQ(game.LoadLevel(), 1);
  for (size_t i = 0; i < moves.size(); ++i) {
    // The host's first message marks the end of the level. One that shows up before a move means
    // that the solution has moves to spare.
    ASSERT_TRUE(host.messages.empty()) << "solved before move " << i + 1;
    // Capitals mark pushes in a solution. The game works out for itself whether a step pushes, so
    // only the direction counts.
    const char m = char(std::tolower(static_cast<unsigned char>(moves[i])));
    game.MoveMan(m == 'l' ? dir::Left : m == 'u' ? dir::Up : m == 'r' ? dir::Right : dir::Down);
  }
  EXPECT_EQ(host.messages.size(), 1u) << "the level did not end with the solution";
}

}  // namespace

TEST(LevelPack, EveryLevelIsWellFormedAndSolvable) {
  const auto levels = table();
  ASSERT_EQ(levels.size(), size_t(PackSize));
  for (int n = 1; n <= PackSize; ++n) {
    SCOPED_TRACE("level " + std::to_string(n) + " (BOX" + std::to_string(n) + ".bbk)");
    const LevelInfo& info = levels[size_t(n - 1)];
    ASSERT_EQ(info.level, n);
    const std::string path = Folder + "BOX" + std::to_string(n) + ".bbk";
    std::error_code ec;
    // 16 columns x 14 rows x 4 bytes a cell = 896. With ec a missing file gives a size that cannot
    // match, instead of an exception.
    ASSERT_EQ(std::filesystem::file_size(path, ec), 896u) << path;
    const LevelRead read = readLevelFile(path);
    ASSERT_EQ(read.status, LevelReadStatus::Ok);
    Board b;
    b.setCells(read.cells);
    EXPECT_EQ(checkShape(b, info), info.floor);

    // The counts in levels.txt hold for this metric; a solution that is best by another could
    // differ in moves or pushes.
    const Solution s = solve(read.cells, {PackMetric});
    ASSERT_EQ(s.status, Solution::Status::Solved) << "the solver finds no solution";
    EXPECT_EQ(s.pushCount, info.pushes) << "levels.txt is out of date";
    EXPECT_EQ(s.moveCount, info.moves) << "levels.txt is out of date";
    // An ASSERT in the helper ends only the helper, so the loop goes on to the next level.
    playThroughGame(n, read.cells, s.moves);
  }
}

TEST(LevelPack, RepeatedHintsSolveEveryLevelInItsFewestMoves) {
  const auto levels = table();
  ASSERT_EQ(levels.size(), size_t(PackSize));
  TempHome home;
  // Plays the levels of the built program folder, while the table is read from the source folder.
  home.copyFromProgram("BBK");
  RecordingHost host;
  // One game goes through the whole pack, so anything a level leaves behind would show in the
  // next.
  Game game(home.folder(), host);
  for (const LevelInfo& info : levels) {
    SCOPED_TRACE("level " + std::to_string(info.level));
    game.setFileNum(int16_t(info.level));
    ASSERT_EQ(game.LoadLevel(), 1);
    const HintRun run = solveWithHints(game, host);
    EXPECT_TRUE(run.solved) << run.failure;
    EXPECT_EQ(run.moves, info.moves);
    EXPECT_EQ(run.pushes, info.pushes);
  }
}

TEST(LevelPack, RampsFromOneBoxToAFairChallenge) {
  const auto levels = table();
  ASSERT_EQ(levels.size(), size_t(PackSize));
  EXPECT_LE(levels[0].moves, 3) << "level 1 must be trivial";
  for (const auto& l : levels) {
    SCOPED_TRACE("level " + std::to_string(l.level));
    if (l.level <= 10) {
      EXPECT_EQ(l.boxes, 1);
      EXPECT_LE(l.moves, 30);
    }
    if (l.level > 1) {
      // Level n stands at index n - 1, so the level before it is at n - 2.
      EXPECT_GE(l.boxes, levels[size_t(l.level - 2)].boxes) << "fewer boxes than the level before";
    }
    EXPECT_LE(l.boxes, 6);
  }
  EXPECT_GE(levels.back().boxes, 4);
  // Index 9 is level 10, the last that must have a single box. If that takes 10 pushes, the final
  // level needs at least 31.
  EXPECT_GT(levels.back().pushes, 3 * levels[9].pushes);
}

// Variety and a smooth ramp: no room size more than 15 times, later levels on more of the
// board, in each band of the same box count no level above 1.5 times the moves of the one
// before, and from level 11 on a solution that asks for thought. Prints the pack's figures.
TEST(LevelPack, VariedRoomsASmoothRampAndLevelsToThinkAbout) {
  const auto levels = table();
  ASSERT_EQ(levels.size(), size_t(PackSize));
  std::map<std::pair<int, int>, int> sizes;
  double largestStep = 0;
  int largestAt = 0, widest = 0, tallest = 0;
  double earlyArea = 0, lateArea = 0;
  std::string bands;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelInfo& l = levels[i];
    SCOPED_TRACE("level " + std::to_string(l.level));
    // Width and height are kept in order: 8x6 and 6x8 are two sizes.
    ++sizes[{l.width, l.height}];
    widest = std::max(widest, l.width), tallest = std::max(tallest, l.height);
    (l.level <= PackSize / 2 ? earlyArea : lateArea) += l.width * l.height;
    // A band is a run of neighbouring levels with the same box count. The first level of a band
    // has nothing to be compared with, so adding a box may make the moves jump.
    const bool sameBand = i > 0 && levels[i - 1].boxes == l.boxes;
    if (sameBand) {
      // From 20 moves to 30 is exactly 1.5 and passes; 31 does not.
      const double step = double(l.moves) / levels[i - 1].moves;
      EXPECT_LE(step, 1.5) << levels[i - 1].moves << " -> " << l.moves << " moves";
      if (step > largestStep) largestStep = step, largestAt = l.level;
    }
    if (!sameBand) bands += (bands.empty() ? "" : "; ") + std::to_string(l.boxes) + " box(es):";
    bands += " " + std::to_string(l.moves);
    if (l.level >= 11) {
      const std::string path = Folder + "BOX" + std::to_string(l.level) + ".bbk";
      const Insight insight = insightOf(readLevelFile(path).cells, l.solution);
      // For a solution that does not solve the level, the figures below would say nothing.
      ASSERT_TRUE(insight.legal) << "levels.txt's solution does not solve the level";
      // One letter for each move, pushes included.
      EXPECT_EQ(int(l.solution.size()), l.moves);
      EXPECT_TRUE(insight.needsThought()) << "every box goes straight to its target";
    }
  }
  std::string used;
  int most = 0;
  for (const auto& [size, n] : sizes) {
    used += " " + std::to_string(size.first) + "x" + std::to_string(size.second) + ":" + std::to_string(n);
    most = std::max(most, n);
  }
  EXPECT_LE(most, 15) << "a room size used too often:" << used;
  EXPECT_GE(widest, 14);
  EXPECT_GE(tallest, 12);
  // Both halves hold 50 levels, so the sums compare like averages.
  EXPECT_GT(lateArea, 1.5 * earlyArea) << "later levels use no more of the board";
  std::printf("room sizes used (%zu):%s\nlargest step in a band: %.2f x, at level %d\nmoves per band: %s\n",
              sizes.size(), used.c_str(), largestStep, largestAt, bands.c_str());
}
