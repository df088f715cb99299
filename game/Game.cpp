/*
 * Carries a game from start-up through moves, undo and level changes to the saved settings, and
 * tells the host window what to show and play. A level change goes prepareLoad, LoadLevel,
 * DrawBoard, in that order: the first clears the man's cell and the undo cell, the second fills
 * the board, the third paints it. A move goes through step and apply on position_, and once
 * BoxesLeft is 0 completeLevel records the result and loads the next level. FileNum 0 stands for
 * no level loaded, PrevRow 0 for nothing to undo.
 */
#include "Game.h"

#include <filesystem>

#include "CellCodes.h"
#include "LevelFile.h"
#include "Module1.h"
#include "Step.h"
#include "platform/Numbers.h"
#include "platform/ProfileFile.h"

using namespace tavimo::platform;

namespace tavimo::game {

namespace {
const std::string MoveCountText = "你的移动步数为";
}

// Only references are kept, so folder and host must outlive the game.
Game::Game(const ProgramFolder& folder, GameHost& host) : folder_(folder), host_(host) {}

void Game::open() {
  host_.setAnimationRunning(false);
  position_.board.clear();
  DrawBoard();
  prepareLoad();

  const std::string ini = iniPath();
  std::error_code ec;
  if (!std::filesystem::exists(ini, ec)) {
    const ProfileFile file(folder_.writable("box.ini").string());
    // The first failure stops the chain, so r holds the error to report. Play goes on, since the
    // reads below default to the same values.
    WriteResult r = file.write("box", "box1", "0");
    if (r) r = file.write("score", "lastscore", "1");
    if (r) r = file.write("sound", "sound", "0");
    if (!r) reportWriteFailure("设置文件 box.ini 无法创建：" + r.error);
  }
  FileNum = num::toInt16(num::leadingNumber(ReadIni("score", "lastscore", "1", ini)));
  SoundOn = num::truthValue(ReadIni("sound", "sound", "0", ini));
  host_.setSoundChecked(SoundOn);

  if (LoadLevel() == 1) {
    DrawBoard();
    host_.setTitle(std::to_string(FileNum));
    host_.setAnimationRunning(true);
  } else {
    host_.showMessage("没有可以过的关！", "砚舟推箱子", GameHost::Icon::Critical);
    FileNum = 0;
  }
}

// With no level loaded this saves 0, and the next start then falls back to level 1 unless a BOX0
// file exists.
void Game::close() {
  writeSetting("score", "lastscore", std::to_string(FileNum), "当前关卡无法保存");
}

// Returns 1 when a level was put on the board, otherwise 0. A number without a file falls back to
// level 1: FileNum 115 without BOX115.bbk becomes 1. When level 1 is missing too, FileNum becomes
// 0.
int16_t Game::LoadLevel() {
  host_.levelLoading();
  MoveCount = 0;
  std::string path = folder_.file(levelFileName(FileNum));
  if (!std::filesystem::exists(path)) {
    if (FileNum == 1) {
      FileNum = 0;
      return 0;
    }
    FileNum = 1;
    path = folder_.file(levelFileName(1));
    if (!std::filesystem::exists(path)) {
      FileNum = 0;
      return 0;
    }
  }
  position_.BoxesLeft = 0;
  const LevelRead read = readLevelFile(path);
  // A file of the wrong length stops here, before the board and LevelCopy are touched, so both
  // keep the former level.
  if (read.status != LevelReadStatus::Ok) return 0;

  host_.setTitle(std::to_string(FileNum) + "关");
  position_.board.setCells(read.cells);
  LevelCopy.setCells(read.cells);
  findStoredMan(position_.board, position_.ManRow, position_.ManCol);  // none: the man keeps his cell
  // Boxes that start on a target have another code and are not counted: 5 boxes with 2 on targets
  // give 3.
  position_.BoxesLeft = int16_t(position_.board.count(cell::Box));
  return 1;
}

void Game::DrawBoard() {
  for (int r = 1; r <= Board::Rows; ++r)
    for (int c = 1; c <= Board::Cols; ++c) host_.drawCell(r, c, position_.board.at(r, c));
}

// The frame drawn is the one held before the switch, so the stored code runs one frame ahead of
// the picture. The timer starts again only when a man was found.
void Game::animationTick() {
  host_.setAnimationRunning(false);
  const int r = position_.ManRow, c = position_.ManCol;
  const int32_t code = position_.board.at(r, c);
  if (!cell::isMan(code)) return;
  host_.setManText(r, c);
  position_.board.set(r, c, cell::otherFrame(code));
  host_.drawCell(r, c, code);
  host_.setAnimationRunning(true);
}

void Game::PlayEffect(std::string_view name) {
  if (SoundOn) host_.playEffect(name);
}

void Game::MoveMan(int k) {
  const Move move = step(position_, k);
  if (move.kind == Move::Kind::Refused) {
    PlayEffect("\\sound\\nomove.wav");
    return;
  }
  PlayEffect(move.kind == Move::Kind::Push ? "\\sound\\pushbox.wav" : "\\sound\\move.wav");
  // Must precede apply, which updates position_: Undo needs the cell the man left.
  PrevRow = position_.ManRow;
  PrevCol = position_.ManCol;
  apply(position_, move);
  LastWasPush = move.kind == Move::Kind::Push ? num::True : num::False;

  host_.setAnimationRunning(false);
  MoveCount = num::add16(MoveCount, 1);
  showMoveCount();
  DrawBoard();
  if (position_.BoxesLeft == 0) completeLevel();
  host_.setAnimationRunning(true);
}

void Game::completeLevel() {
  PlayEffect("\\sound\\over.wav");
  const std::string key = "box" + std::to_string(FileNum);
  const int best = num::toInt16(num::leadingNumber(ReadIni("box", key, "0", iniPath())));
  std::string message;
  // A stored 0 means no record yet. With a best of 50, 50 moves is no record, while 49 replaces
  // it.
  if (MoveCount >= best && best != 0) {
    message = "你还要多锻炼锻炼！只是时间问题！";
  } else {
    writeSetting("box", key, std::to_string(MoveCount), "这一关的记录无法保存");
    message = " 你做得太好了，我佩服你！多努力！ ";
  }
  host_.showMessage(message, "", GameHost::Icon::Praise);
  // reload sets MoveCount to 0, so the record has to be written before this point.
  FileNum = num::add16(FileNum, 1);
  reload();
}

void Game::boardClick() {
  // ke is never changed from 0, so the Click's step is always refused.
  MoveMan(ke);
}

Game::Press Game::mouseDown(double x, double y) const {
  Press press;
  const int row = num::cellOfPixel(y), col = num::cellOfPixel(x);
  const int manRow = position_.ManRow, manCol = position_.ManCol;
  // Row and column 0 mean that no man is placed.
  if (manRow == 0 && manCol == 0) return press;
  const int32_t code = position_.board.at(row, col);
  if (canEnter(code)) {
    if (FindPath(position_.board, manRow, manCol, row, col, press.path)) press.kind = Press::Walk;
  } else if (cell::isBox(code)) {
    // A box next to the man asks for the push; step() then says whether it moves.
    const int16_t key = dir::towards(manRow, manCol, row, col);
    // A box that is not beside the man gives 0 and the press stays Nothing. With the man at (5,5)
    // and the box at (5,6) the key is 39, Right.
    if (key != 0) {
      press.kind = Press::Push;
      press.key = key;
    }
  }
  return press;
}

void Game::menuOpened() {
  PlayEffect("\\sound\\click.wav");
  host_.setMenuEnabled(PrevRow != 0, true);
}

// Takes back one move only, because the undo cell is cleared at the end. After a push to the right
// from (5,5) the man returns there, the box goes from (5,7) back to (5,6), and (5,7) becomes floor
// or target again.
void Game::Undo() {
  if (PrevRow == 0) return;
  PlayEffect("\\sound\\backbox.wav");
  MoveCount = num::add16(MoveCount, -1);
  showMoveCount();

  Board& board = position_.board;
  const int manRow = position_.ManRow, manCol = position_.ManCol;
  const int32_t prev = board.at(PrevRow, PrevCol);
  if (prev == cell::Floor) board.set(PrevRow, PrevCol, cell::ManStored);
  else if (prev == cell::Target) board.set(PrevRow, PrevCol, cell::ManDownOnTarget);

  const int32_t here = board.at(manRow, manCol);
  if (cell::isManOnFloor(here)) board.set(manRow, manCol, LastWasPush ? cell::Box : cell::Floor);
  else if (cell::isManOnTarget(here)) board.set(manRow, manCol, LastWasPush ? cell::BoxOnTarget : cell::Target);

  if (LastWasPush) {
    // The box lies one cell beyond the man, away from where he came from.
    const int key = dir::towards(PrevRow, PrevCol, manRow, manCol);
    const int br = key ? manRow + dir::rowStep(key) : 0, bc = key ? manCol + dir::colStep(key) : 0;
    const int32_t b = board.at(br, bc);
    if (b == cell::Box) board.set(br, bc, cell::Floor);
    else if (b == cell::BoxOnTarget) board.set(br, bc, cell::Target);
  }
  position_.ManRow = PrevRow;
  position_.ManCol = PrevCol;
  PrevRow = PrevCol = 0;
  // Counted afresh, because the box pulled back may have left a target or returned to one.
  position_.BoxesLeft = int16_t(board.count(cell::Box));
  DrawBoard();
}

void Game::Restart() {
  PlayEffect("\\sound\\retry.wav");
  reload();
}

void Game::SelectLevel() {
  const std::string answer = host_.askText("请输入1到100之间的整数选关：", "选关", "104");
  // Letters are answered like an empty answer: the child is told again what to type.
  if (answer.empty() || !num::startsWithNumber(answer)) {
    host_.showMessage("我不是告诉你输入1到100之间的整数了吗？", "", GameHost::Icon::Information);
  } else {
    const int16_t n = num::toInt16(num::leadingNumber(answer));
    // Other numbers leave FileNum alone. The reload below runs for every answer, so a cancelled
    // one also starts the current level again.
    if (n >= 1 && n <= 114) FileNum = n;
  }
  reload();
}

// n is not checked here; LoadLevel turns a number without a file into level 1.
void Game::selectLevel(int16_t n) {
  FileNum = n;
  reload();
}

void Game::ToggleSound() {
  SoundOn = !SoundOn;
  host_.setSoundChecked(SoundOn);
  writeSetting("sound", "sound", SoundOn ? "True" : "False", "声音设置无法保存");
}

bool Game::adoptFirstDesign() {
  if (FileNum != 0) return false;
  FileNum = 1;
  prepareLoad();
  LoadLevel();  // on failure the board stays as it was
  DrawBoard();
  return true;
}

void Game::restoreLoadedLevel() {
  position_.board = LevelCopy;
  findStoredMan(position_.board, position_.ManRow, position_.ManCol);
  DrawBoard();
}

// LoadLevel keeps the man's old cell when it finds no man, so the cell is cleared beforehand.
// PrevRow 0 also keeps Undo from reaching back into the former level.
void Game::prepareLoad() { PrevRow = PrevCol = position_.ManRow = position_.ManCol = 0; }

void Game::reload() {
  MoveCount = 0;
  showMoveCount();
  prepareLoad();
  LoadLevel();
  DrawBoard();
}

void Game::showMoveCount() { host_.setStatus(MoveCountText + std::to_string(MoveCount)); }

void Game::writeSetting(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& whatFailed) {
  const WriteResult r = ProfileFile(folder_.writable("box.ini").string()).write(section, key, value);
  if (!r) reportWriteFailure(whatFailed + "：" + r.error);
}

void Game::reportWriteFailure(const std::string& message) {
  // A folder that cannot be written fails every write alike: the child is told once.
  if (writeFailureShown_) return;
  writeFailureShown_ = true;
  host_.showMessage(message, "", GameHost::Icon::Critical);
}

}  // namespace tavimo::game
