// One move with its full repaint, and one path search across an open board.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/Form1.h"
#include "game/BoardView.h"
#include "game/CellCodes.h"
#include "game/LevelFile.h"
#include "game/LevelText.h"
#include "game/PathFinder.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"

using namespace tavimo::app;
using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::playroom;

namespace {

// Sound calls do nothing, so playing audio adds no time to a measured move.
struct Silent : SoundPlayer {
  void play(const std::string&) override {}
  void beep() override {}
};

// Everything before the loop is set-up and is not timed. The level is written into a temporary
// folder so the form loads it like any other, and the folder is removed at the end.
void MoveWithRepaint(benchmark::State& state) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("BBK");
  const auto level = levelFromText(
      "################\n#@             #\n#              #\n#  $        .  #\n################\n", 1, 1);
  writeLevelFile((dir.path() + "/BBK/BOX1.bbk").toStdString(), level.cells);
  ProgramFolder folder(dir.path().toStdString());
  QtDialogs dialogs;
  Silent sound;
  Random random;
  Form1 form(folder, dialogs, sound, random);
  form.Form_Load();
  form.show();
  // The man starts against the left wall and steps right, then back. The box is two rows below, so
  // each measured move is a walk and never a push.
  bool right = true;
  for (auto _ : state) {
    form.game().MoveMan(right ? dir::Right : dir::Left);
    // repaint draws at once, whereas update would wait for an event loop that does not run here.
    form.board()->repaint();
    right = !right;
  }
}
BENCHMARK(MoveWithRepaint)->Unit(benchmark::kMicrosecond);

void PathSearchOpenBoard(benchmark::State& state) {
  Board b;
  // Board coordinates count from 1 here. Every cell is floor, so no wall or box narrows the
  // search.
  for (int r = 1; r <= Board::Rows; ++r)
    for (int c = 1; c <= Board::Cols; ++c) b.set(r, c, cell::Floor);
  b.set(1, 1, cell::ManStored);
  WalkPath path{0};
  // The result is handed to DoNotOptimize so that the compiler cannot drop the call as unused.
  for (auto _ : state) benchmark::DoNotOptimize(FindPath(b, 1, 1, 14, 16, path));
}
BENCHMARK(PathSearchOpenBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Must be set before QApplication is constructed, which is when Qt picks its platform; offscreen
  // needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::printf("goals: one move with repaint under 1 ms; one path search under 50 us\n");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
