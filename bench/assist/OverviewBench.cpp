// Opening 关卡一览 on the shipped pack: the level files and records read, the pictures made (the
// first time) or taken from those kept, and the window painted once.
#include <QApplication>
#include <QListWidget>
#include <chrono>
#include <cstdio>

#include "assist/LevelOverview.h"
#include "assist/LevelPictures.h"
#include "assist/LevelShelf.h"
#include "game/TileSet.h"

using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const ProgramFolder folder(TAVIMO_BIN_DIR);
  TileSet tiles;
  LevelPictures pictures(tiles);
  const auto open = [&] {
    const auto start = std::chrono::steady_clock::now();
    LevelOverview window(readShelf(folder), 50, pictures);
    window.show();
    window.grab();  // the first paint, with the pictures in view
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return std::pair(ms, window.list()->count());
  };
  const auto [first, levels] = open();
  const auto [again, _] = open();
  std::printf("level overview, %d levels: first opening %.0f ms (goal: under 300 ms: %s), opened again %.0f ms\n",
              levels, first, first < 300 ? "met" : "MISSED", again);
  return levels >= 100 ? 0 : 1;
}
