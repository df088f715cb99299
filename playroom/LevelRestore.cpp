#include "LevelRestore.h"

#include "game/Game.h"

void restoreLoadedLevel(Game& game) {
  for (int r = 1; r <= Board::Rows; ++r)
    for (int c = 1; c <= Board::Cols; ++c) {
      const int32_t code = game.LevelCopy.at(r, c);
      game.board.set(r, c, code);
      if (code == 57 || code == 58) {  // the man as the level file holds him
        game.ManRow = int16_t(r);
        game.ManCol = int16_t(c);
      }
    }
  game.DrawBoard();
}
