// levelpicture LEVEL.bbk OUT.png: the level as the board shows it, 16 x 14 tiles of 30 pixels,
// so a designer can look at the pack without starting the game.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "game/Board.h"
#include "game/CellCodes.h"
#include "game/LevelFile.h"

using namespace tavimo::game;
using namespace tavimo::platform;

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: levelpicture LEVEL.bbk OUT.png\n");
    return 2;
  }
  const LevelRead level = readLevelFile(argv[1]);
  if (level.status != LevelReadStatus::Ok) {
    std::fprintf(stderr, "%s is not a level file\n", argv[1]);
    return 1;
  }
  QImage tiles[cell::PictureCount];
  for (int i = 0; i < cell::PictureCount; ++i) tiles[i].load(QString(":/tiles/pic%1.png").arg(i));
  QImage board(Board::Cols * 30, Board::Rows * 30, QImage::Format_RGB32);
  board.fill(Qt::black);
  QPainter painter(&board);
  for (int k = 0; k < Board::Cells; ++k) {
    const int pic = cell::pictureOf(level.cells[size_t(k)]);
    if (pic >= 0) painter.drawImage((k % Board::Cols) * 30, (k / Board::Cols) * 30, tiles[pic]);
  }
  painter.end();
  if (!board.save(argv[2])) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
