// A level file of any bytes: the reader takes exactly the lengths it promises and the words as
// written, LoadLevel agrees with it, and moves, clicks and undo on whatever was loaded never
// create or destroy a box.
#include "FuzzSupport.h"
#include "QuietHost.h"
#include "game/Board.h"
#include "game/CellCodes.h"
#include "game/Direction.h"
#include "game/Game.h"
#include "game/LevelFile.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace {

int32_t wordAt(std::string_view bytes, size_t k) {
  if (4 * k + 3 >= bytes.size()) return 0;
  uint32_t v = 0;
  for (int b = 3; b >= 0; --b) v = v << 8 | uint8_t(bytes[4 * k + size_t(b)]);
  return int32_t(v);
}

int boxes(const Board& board) { return board.count(cell::Box) + board.count(cell::BoxOnTarget); }

}  // namespace

// The first byte says how many bytes at the end are moves; the bytes between are the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t moveCount = std::min<size_t>(data[0], size - 1);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1 - moveCount);
  const std::string_view moves(reinterpret_cast<const char*>(data) + size - moveCount, moveCount);

  const std::string path = scratchFile("BBK/BOX1.bbk", bytes);
  const LevelRead read = readLevelFile(path);
  const bool accepted = bytes.size() >= 894 && bytes.size() <= 898;
  FUZZ_CHECK((read.status == LevelReadStatus::Ok) == accepted);
  FUZZ_CHECK(read.status != LevelReadStatus::Missing);
  bool opened = false;
  const LevelCells lenient = readLevelFileLenient(path, &opened);
  FUZZ_CHECK(opened);
  for (size_t k = 0; k < lenient.size(); ++k) {
    FUZZ_CHECK(lenient[k] == wordAt(bytes.substr(0, 896), k));
    if (accepted) FUZZ_CHECK(read.cells[k] == lenient[k]);
  }

  QuietHost host;
  const ProgramFolder folder(scratchFolder());
  Game game(folder, host);
  game.setFileNum(1);
  game.prepareLoad();
  FUZZ_CHECK(game.LoadLevel() == (accepted ? 1 : 0));
  if (!accepted) return 0;
  game.DrawBoard();
  const int start = boxes(game.board());
  FUZZ_CHECK(game.boxesLeft() == game.board().count(cell::Box));
  for (const char m : moves) {
    const uint8_t b = uint8_t(m);
    if (b < 0x80) {
      game.MoveMan(dir::Left + (b & 3));
    } else if (b < 0xC0) {
      game.Undo();
    } else {
      // A press somewhere on (or just off) the board, replayed as the window would.
      const Game::Press press = game.mouseDown((b & 7) * 61.0 - 20, ((b >> 3) & 7) * 61.0 - 20);
      if (press.kind == Game::Press::Push) game.MoveMan(press.key);
      if (press.kind == Game::Press::Walk)
        for (size_t i = 1; i < press.path.size(); ++i) game.MoveMan(press.path[i]);
    }
    FUZZ_CHECK(boxes(game.board()) == start);
    FUZZ_CHECK(game.boxesLeft() >= 0 && game.boxesLeft() <= Board::Cells);
  }
  return 0;
}
