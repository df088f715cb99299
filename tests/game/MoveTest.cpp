// Moves, pushes, completion and records, undo, restart, level selection, the sound switch.
#include <gtest/gtest.h>

#include "RecordingHost.h"
#include "game/CellCodes.h"
#include "game/Module1.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace {

// Gives each test its own temporary home, a recording host and a game on that folder. The members
// are built top to bottom, so home and host must stay above game, which takes both in its
// initialiser.
struct MoveFixture : ::testing::Test {
  TempHome home;
  RecordingHost host;
  Game game{home.folder(), host};

  // The level and box.ini must be in place before open() reads them. Afterwards the effects and
  // drawn cells of the opening are dropped, so a test sees just what its own actions cause.
  // Statuses and messages are kept: a test that expects none also checks that opening produced
  // none.
  void start(const std::string& level, bool sound = true) {
    writeLevel(home, 1, level);
    home.writeFile("box.ini", std::string("[sound]\nsound=") + (sound ? "True" : "False") + "\n");
    game.open();
    host.effects.clear();
    host.cells.clear();
  }
  // The default "-" shows a missing entry as something no move count can equal.
  std::string record(int n) { return ReadIni("box", "box" + std::to_string(n), "-", game.iniPath()); }
};

// One key press and its outcome. For a refused step the test returns before reading boxesDelta,
// next and beyond, so those rows hold zeros.
struct StepCase {
  const char* name;
  const char* level;
  int key;
  const char* effect;
  bool moved;
  int boxesDelta;
  // expected codes at man+1 and man+2 after the step (in the direction of the key)
  int32_t next, beyond;
};

class StepTable : public MoveFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTable, EachCellKindAndWhatLiesBeyond) {
  // The text c.level fills the six cells between two walls, so a new row must be exactly six
  // characters long to keep the right wall in column 8.
  const StepCase& c = GetParam();
  // A second box on the floor keeps the level unsolved whatever the step does.
  start(std::string("########\n#") + c.level + "#\n#$ .   #\n########\n");
  const Board before = game.board();
  const int boxes = game.boxesLeft(), r = game.manRow(), col = game.manCol();
  game.MoveMan(c.key);
  EXPECT_EQ(host.effects, std::vector<std::string>{c.effect});
  if (!c.moved) {
    EXPECT_EQ(game.board(), before);
    EXPECT_EQ(game.moveCount(), 0);
    // Row 0 as the previous position means there is no step to take back.
    EXPECT_EQ(game.prevRow(), 0);
    EXPECT_TRUE(host.cells.empty());
    EXPECT_TRUE(host.statuses.empty());
    return;
  }
  EXPECT_EQ(game.manCol(), col + 1);
  EXPECT_EQ(game.prevRow(), r);
  EXPECT_EQ(game.prevCol(), col);
  EXPECT_EQ(game.boxesLeft(), boxes + c.boxesDelta);
  EXPECT_EQ(game.board().at(r, col + 1), c.next);
  EXPECT_EQ(game.board().at(r, col + 2), c.beyond);
  EXPECT_EQ(host.statuses.back(), "你的移动步数为1");
  // start() emptied the list, so all 224 draw calls come from this one step, though a step changes
  // at most three cells.
  EXPECT_EQ(host.cells.size(), 224u);
}

// Code 55 is the man facing right on floor, 65 the same on a target; 2 is floor, 3 a box on floor,
// 7 a box on a target. In boxToTarget the box goes from column 3 to 4, so man+1 holds 55, man+2
// holds 7 and one box fewer is left. A box moved from target to target changes the count by 0.
INSTANTIATE_TEST_SUITE_P(, StepTable, ::testing::Values(
    StepCase{"floor", "@     ", 39, "\\sound\\move.wav", true, 0, 55, 2},
    StepCase{"target", "@.    ", 39, "\\sound\\move.wav", true, 0, 65, 2},
    StepCase{"boxToFloor", "@$    ", 39, "\\sound\\pushbox.wav", true, 0, 55, 3},
    StepCase{"boxToTarget", "@$.   ", 39, "\\sound\\pushbox.wav", true, -1, 55, 7},
    StepCase{"boxFromTargetToFloor", "@*    ", 39, "\\sound\\pushbox.wav", true, 1, 65, 3},
    StepCase{"boxFromTargetToTarget", "@*.   ", 39, "\\sound\\pushbox.wav", true, 0, 65, 7},
    StepCase{"twoBoxes", "@$$   ", 39, "\\sound\\nomove.wav", false, 0, 0, 0},
    StepCase{"boxBeforeWall", "   @$#", 39, "\\sound\\nomove.wav", false, 0, 0, 0},
    StepCase{"wall", "     @", 39, "\\sound\\nomove.wav", false, 0, 0, 0},
    StepCase{"notAnArrow", "@     ", 65, "\\sound\\nomove.wav", false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveFixture, BoxBeforeOutsideCannotBePushed) {
  start("#####\n#@$ #\n#####\n");
  // This cell was floor, and the push would have succeeded; the changed code alone makes the step
  // fail.
  GameProbe::board(game).set(2, 4, cell::Outside);
  const Board before = game.board();
  game.MoveMan(39);
  EXPECT_EQ(game.board(), before);
}

TEST_F(MoveFixture, ManWithoutPositionRefusesEveryArrow) {
  start("#####\n#@$.#\n#####\n");
  // Before this call the right arrow would push the box onto the target. The four refusal sounds
  // below are needed as proof, because a solved level would also leave the move count at 0.
  game.prepareLoad();
  for (int k : {37, 38, 39, 40}) game.MoveMan(k);
  EXPECT_EQ(host.effects, std::vector<std::string>(4, "\\sound\\nomove.wav"));
  EXPECT_EQ(game.moveCount(), 0);
}

TEST_F(MoveFixture, SoundOffPlaysNothing) {
  // The right arrow is a real step and the up arrow runs into the wall. The count of 1 shows that
  // the moves are still carried out when the sound is off.
  start("#####\n#@ $.#\n#####\n", false);
  game.MoveMan(39);
  game.MoveMan(38);
  game.boardClick();
  EXPECT_TRUE(host.effects.empty());
  EXPECT_EQ(game.moveCount(), 1);
}

TEST_F(MoveFixture, SolvingPraisesSavesTheRecordAndLoadsTheNextLevel) {
  start("######\n#@ $.#\n######\n");
  writeLevel(home, 2, "#####\n#@$.#\n#####\n");
  // Two moves solve the level: a step to column 3, then a push from column 4 to 5. play() accepts
  // the count falling back to 0 as the sign that the next level was loaded.
  EXPECT_EQ(play(game, "rR"), "");
  EXPECT_EQ(host.effects.back(), "\\sound\\over.wav");
  EXPECT_EQ(host.messages.back(), " 你做得太好了，我佩服你！多努力！ ");
  EXPECT_EQ(record(1), "2");
  EXPECT_EQ(game.fileNum(), 2);
  EXPECT_EQ(host.titles.back(), "2关");
  EXPECT_EQ(game.moveCount(), 0);
  EXPECT_EQ(host.statuses.back(), "你的移动步数为0");
  EXPECT_EQ(game.prevRow(), 0);
  EXPECT_TRUE(host.animation);

  // Equal to the record: encouragement, record kept. After the last file: level 1 again.
  game.setFileNum(1);
  // setFileNum() changes the number, and Restart() then loads that level. Solving it in 2 moves
  // again equals the record of 2, which is not enough to beat it.
  game.Restart();
  EXPECT_EQ(play(game, "rR"), "");
  EXPECT_EQ(host.messages.back(), "你还要多锻炼锻炼！只是时间问题！");
  EXPECT_EQ(record(1), "2");
  EXPECT_EQ(play(game, "R"), "");  // level 2, no level 3
  EXPECT_EQ(game.fileNum(), 1);
}

TEST_F(MoveFixture, FewerMovesBeatTheRecord) {
  start("######\n#@ $.#\n######\n");
  // A record of 3 is planted in the ini file; 2 moves are fewer, so it is replaced.
  ProfileFile(game.iniPath()).write("box", "box1", "3");
  EXPECT_EQ(play(game, "rR"), "");
  EXPECT_EQ(host.messages.back(), " 你做得太好了，我佩服你！多努力！ ");
  EXPECT_EQ(record(1), "2");
}

TEST_F(MoveFixture, LevelWithoutBoxesIsSolvedByTheFirstStep) {
  start("#####\n#@ *#\n#####\n");
  // A box already on a target does not count as left, so the level opens with 0. Opening shows no
  // message for it; completion is noticed after a step.
  EXPECT_EQ(game.boxesLeft(), 0);
  game.MoveMan(39);
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(MoveFixture, RecordThatCannotBeWrittenIsReported) {
  start("######\n#@ $.#\n######\n");
  // The file has to go first, because a folder cannot be created under a name that a file holds.
  std::filesystem::remove(home.path("box.ini"));
  std::filesystem::create_directory(home.path("box.ini"));  // no file can replace a folder
  writeLevel(home, 2, "######\n#@ $.#\n######\n");
  EXPECT_EQ(play(game, "rR"), "");
  // The warning comes first, then the words on completion. Level 2 adds just its own completion
  // message, which makes 3 in the end.
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].rfind("这一关的记录无法保存", 0), 0u) << host.messages[0];
  // The folder fails every write alike: the next level and the closing say nothing more.
  EXPECT_EQ(play(game, "rR"), "");
  game.close();
  EXPECT_EQ(host.messages.size(), 3u);
}

TEST_F(MoveFixture, MoveCountStopsAtTheSixteenBitLimit) {
  // The box off its target keeps the level unsolved; otherwise the step would finish it and reset
  // the count.
  start("#####\n#@  #\n#$ .#\n#####\n");
  GameProbe::setMoveCount(game, 32767);
  // play() cannot be used here, since it expects the count to grow by one. The step itself
  // succeeds, but 32767 stays instead of wrapping to a negative number.
  game.MoveMan(39);
  EXPECT_EQ(game.moveCount(), 32767);
  EXPECT_EQ(host.statuses.back(), "你的移动步数为32767");
}

TEST_F(MoveFixture, UndoAfterPushOntoTarget) {
  // The second box keeps the level open after the push. Solving it would load another level and
  // leave nothing to undo.
  start("#######\n#@$.$.#\n#######\n");
  EXPECT_EQ(play(game, "R"), "");
  ASSERT_EQ(game.boxesLeft(), 1);
  host.effects.clear();
  game.Undo();
  EXPECT_EQ(host.effects, std::vector<std::string>{"\\sound\\backbox.wav"});
  EXPECT_EQ(game.board().at(2, 2), 57);  // facing down
  EXPECT_EQ(game.board().at(2, 3), cell::Box);
  EXPECT_EQ(game.board().at(2, 4), cell::Target);
  EXPECT_EQ(game.boxesLeft(), 2);
  EXPECT_EQ(game.moveCount(), 0);
  EXPECT_EQ(game.prevRow(), 0);
  // A second undo does nothing.
  const Board after = game.board();
  game.Undo();
  EXPECT_EQ(game.board(), after);
  EXPECT_EQ(host.effects.size(), 1u);
}

TEST_F(MoveFixture, UndoAfterPlainStepOntoTargetLeavesBoxesAlone) {
  start("#######\n#@$.  #\n#   . #\n# $  .#\n#######\n");
  // The man goes (2,3), (3,3), (3,4), (3,5). Undo must go by the last step, not by the earlier
  // push: the box at (2,4) stays, and no box is pulled from (3,6), the cell ahead of the man.
  EXPECT_EQ(play(game, "Rdrr"), "");  // a push, then plain steps ending on the target at (3,5)
  ASSERT_EQ(game.board().at(3, 5), 65);
  game.Undo();
  EXPECT_EQ(game.board().at(3, 5), cell::Target);
  EXPECT_EQ(game.board().at(3, 4), 57);
  EXPECT_EQ(game.board().at(2, 4), cell::BoxOnTarget);
  EXPECT_EQ(game.board().at(3, 6), cell::Floor);
}

TEST_F(MoveFixture, UndoPullsTheBoxBackInEveryDirection) {
  const char* level =
      "#######\n"
      "#  .  #\n"
      "#  $  #\n"
      "#.$@$.#\n"
      "#  $  #\n"
      "#  .  #\n"
      "#######\n";
  for (const char* push : {"R", "L", "U", "D"}) {
    start(level);
    const Board original = game.board();
    ASSERT_EQ(play(game, push), "") << push;
    game.Undo();
    // The comparison includes the man's code: undo leaves him facing down, as he was when loaded,
    // whichever way he pushed.
    EXPECT_EQ(game.board(), original) << push;
    EXPECT_EQ(game.boxesLeft(), 4) << push;
  }
}

TEST_F(MoveFixture, MenuOpeningEnablesUndoOnlyAfterAMove) {
  start("#####\n#@ $.#\n#####\n");
  game.menuOpened();
  EXPECT_EQ(host.effects, std::vector<std::string>{"\\sound\\click.wav"});
  // The host starts with undoEnabled true, so false proves that opening the menu set it.
  EXPECT_FALSE(host.undoEnabled);
  EXPECT_TRUE(host.restartEnabled);
  game.MoveMan(39);
  game.menuOpened();
  EXPECT_TRUE(host.undoEnabled);
}

TEST_F(MoveFixture, RestartReloadsTheLevel) {
  start("######\n#@ $ .#\n######\n");
  EXPECT_EQ(play(game, "rR"), "");
  host.effects.clear();
  game.Restart();
  EXPECT_EQ(host.effects, std::vector<std::string>{"\\sound\\retry.wav"});
  // The push leaves the box at column 5, one short of the target, so the board really differs from
  // the copy before the restart.
  EXPECT_EQ(game.board(), game.levelCopy());
  EXPECT_EQ(game.moveCount(), 0);
  EXPECT_EQ(game.prevRow(), 0);
}

struct SelectCase {
  const char* answer;
  int expectFileNum;
  bool reproach;
};

class SelectTable : public MoveFixture, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectTable, AnswersToTheLevelQuestion) {
  start("#####\n#@ $.#\n#####\n");
  for (int n : {2, 4, 114}) writeLevel(home, n, "#####\n#@$.#\n#####\n");
  game.setFileNum(1);
  host.answers = {GetParam().answer};
  // The step makes the move count and previous position non-zero. Their zeros below show that
  // every answer in the table starts a level afresh, the rejected ones too.
  game.MoveMan(39);
  game.SelectLevel();
  EXPECT_EQ(game.fileNum(), GetParam().expectFileNum);
  EXPECT_EQ(game.moveCount(), 0);
  EXPECT_EQ(game.prevRow(), 0);
  EXPECT_EQ(host.messages.size(), GetParam().reproach ? 1u : 0u);
  if (GetParam().reproach) {
    EXPECT_EQ(host.messages[0], "我不是告诉你输入1到100之间的整数了吗？");
  }
  EXPECT_TRUE(host.effects.size() == 1);  // only the step's sound: selection plays none
}

// Halves round to even: 2.5 gives 2 and 3.5 gives 4. Numbers without a level file, such as 104,
// lead to level 1 silently; text that holds no number brings the reproach as well. Spaces before
// and text after a number are ignored.
INSTANTIATE_TEST_SUITE_P(, SelectTable, ::testing::Values(
    SelectCase{"2", 2, false}, SelectCase{"2.5", 2, false}, SelectCase{"3.5", 4, false},
    SelectCase{"114", 114, false}, SelectCase{"104", 1, false}, SelectCase{"0", 1, false},
    SelectCase{"-3", 1, false}, SelectCase{"115", 1, false}, SelectCase{"99999999", 1, false},
    SelectCase{"", 1, true}, SelectCase{"abc", 1, true}, SelectCase{" 4 关", 4, false}));

TEST_F(MoveFixture, SoundSwitchWritesTrueOrFalse) {
  start("#####\n#@ $.#\n#####\n", false);
  game.ToggleSound();
  EXPECT_TRUE(game.soundOn());
  EXPECT_TRUE(host.soundChecked);
  // The new state is in the ini file right after the switch, without waiting for close().
  EXPECT_EQ(ReadIni("sound", "sound", "", game.iniPath()), "True");
  game.ToggleSound();
  EXPECT_EQ(ReadIni("sound", "sound", "", game.iniPath()), "False");
  EXPECT_FALSE(host.soundChecked);
}

TEST_F(MoveFixture, PressOnTheBoard) {
  start("########\n#      #\n#  @$  #\n# $    #\n#     .#\n#     .#\n########\n");
  // Floor: a walk along the shortest path; from (3,4) to (4,5): down first, then right.
  Game::Press p = game.mouseDown(4 * 30 + 10, 3 * 30 + 10);
  ASSERT_EQ(p.kind, Game::Press::Walk);
  EXPECT_EQ(p.path, (WalkPath{0, 40, 39}));
  // A box next to the man: a push towards it. A box further away, the man, a wall: nothing.
  p = game.mouseDown(4 * 30 + 5, 2 * 30 + 5);
  EXPECT_EQ(p.kind, Game::Press::Push);
  EXPECT_EQ(p.key, 39);
  EXPECT_EQ(game.mouseDown(2 * 30 + 5, 3 * 30 + 5).kind, Game::Press::Nothing);
  EXPECT_EQ(game.mouseDown(3 * 30 + 5, 2 * 30 + 5).kind, Game::Press::Nothing);
  EXPECT_EQ(game.mouseDown(5, 5).kind, Game::Press::Nothing);
  // The point's cell rounds half to even: x = 44.5 and 45.5 are column 2, 59.5 is column 3.
  EXPECT_EQ(game.mouseDown(44.5, 61).path, (WalkPath{0, 37, 37}));
  EXPECT_EQ(game.mouseDown(45.5, 61).path, (WalkPath{0, 37, 37}));
  // 59.5 becomes 60, the first pixel of column 3; cutting it down to 59 would give column 2.
  EXPECT_EQ(game.mouseDown(59.5, 61).path, (WalkPath{0, 37}));
}

TEST(FindPathTest, TieBreaksAndUnreachableTargets) {
  Board b;
  for (int r = 2; r <= 9; ++r)
    for (int c = 2; c <= 9; ++c) b.set(r, c, cell::Floor);
  b.set(5, 5, 57);
  WalkPath path{0};
  ASSERT_TRUE(FindPath(b, 5, 5, 6, 6, path));
  EXPECT_EQ(path, (WalkPath{0, 40, 39}));
  // The same vector is used again: a successful search replaces the old path and does not append
  // to it. Between equally short ways the vertical step comes first here too.
  ASSERT_TRUE(FindPath(b, 5, 5, 4, 4, path));
  EXPECT_EQ(path, (WalkPath{0, 38, 37}));
  ASSERT_TRUE(FindPath(b, 5, 5, 5, 8, path));
  EXPECT_EQ(path, (WalkPath{0, 39, 39, 39}));
  b.set(3, 3, cell::Target);
  ASSERT_TRUE(FindPath(b, 5, 5, 3, 3, path));
  // Two rows and two columns make 4 steps, plus the leading 0. A target can be walked on like
  // floor.
  EXPECT_EQ(path.size(), 5u);

  // Walled off: false, the path untouched.
  for (int c = 1; c <= 16; ++c) b.set(7, c, cell::Wall);
  path = {0, 38};
  EXPECT_FALSE(FindPath(b, 5, 5, 8, 8, path));
  EXPECT_EQ(path, (WalkPath{0, 38}));
}

}  // namespace
