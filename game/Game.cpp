#include "Game.h"

#include <filesystem>

#include "CellCodes.h"
#include "LevelFile.h"
#include "Module1.h"
#include "platform/Numbers.h"
#include "platform/ProfileFile.h"

namespace {
const std::string MoveCountText = "你的移动步数为";
}

Game::Game(const ProgramFolder& folder, GameHost& host) : folder_(folder), host_(host) {}

void Game::open() {
  host_.setAnimationRunning(false);
  board.clear();
  DrawBoard();
  PrevRow = PrevCol = ManRow = ManCol = 0;

  const std::string ini = iniPath();
  std::error_code ec;
  if (!std::filesystem::exists(ini, ec)) {
    const ProfileFile file(ini);
    WriteResult r = file.write("box", "box1", "0");
    if (r) r = file.write("score", "lastscore", "1");
    if (r) r = file.write("sound", "sound", "0");
    if (!r) host_.showMessage("设置文件 box.ini 无法创建：" + r.error, "", GameHost::Icon::Critical);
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

void Game::close() {
  writeSetting("score", "lastscore", std::to_string(FileNum), "当前关卡无法保存");
}

int16_t Game::LoadLevel() {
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
  BoxesLeft = 0;
  const LevelRead read = readLevelFile(path);
  if (read.status != LevelReadStatus::Ok) return 0;

  host_.setTitle(std::to_string(FileNum) + "关");
  board.setCells(read.cells);
  LevelCopy.setCells(read.cells);
  for (int r = 1; r <= Board::Rows; ++r) {
    for (int c = 1; c <= Board::Cols; ++c) {
      const int32_t v = board.at(r, c);
      if (v == 57 || v == 58) {
        ManRow = int16_t(r);
        ManCol = int16_t(c);
      }
      if (v == cell::Box) BoxesLeft = num::add16(BoxesLeft, 1);
    }
  }
  return 1;
}

void Game::DrawBoard() {
  for (int r = 1; r <= Board::Rows; ++r)
    for (int c = 1; c <= Board::Cols; ++c) host_.drawCell(r, c, board.at(r, c));
}

void Game::animationTick() {
  host_.setAnimationRunning(false);
  const int32_t code = board.at(ManRow, ManCol);
  if (!cell::isMan(code)) return;
  host_.setManText(ManRow, ManCol);
  board.set(ManRow, ManCol, cell::otherFrame(code));
  host_.drawCell(ManRow, ManCol, code);
  host_.setAnimationRunning(true);
}

void Game::PlayEffect(std::string_view name) {
  if (SoundOn) host_.playEffect(name);
}

void Game::MoveMan(int k) {
  if (!dir::valid(k)) {
    PlayEffect("\\sound\\nomove.wav");
    return;
  }
  const int dr = dir::rowStep(k), dc = dir::colStep(k);
  const int hr = ManRow, hc = ManCol;
  const int nr = hr + dr, nc = hc + dc;
  const int br = hr + 2 * dr, bc = hc + 2 * dc;

  auto restoreHere = [&] {
    const int32_t h = board.at(hr, hc);
    if (cell::isManOnFloor(h)) board.set(hr, hc, cell::Floor);
    else if (cell::isManOnTarget(h)) board.set(hr, hc, cell::Target);
  };
  auto refuse = [&] { PlayEffect("\\sound\\nomove.wav"); };

  const int32_t next = board.at(nr, nc);
  if (next == cell::Floor || next == cell::Target) {
    PlayEffect("\\sound\\move.wav");
    board.set(nr, nc, next == cell::Floor ? cell::manOnFloorAfter(dr, dc) : cell::manOnTargetAfter(dr, dc));
    restoreHere();
    LastWasPush = num::False;
  } else if (cell::isBox(next)) {
    const int32_t beyond = board.at(br, bc);
    if (beyond != cell::Floor && beyond != cell::Target) return refuse();
    PlayEffect("\\sound\\pushbox.wav");
    board.set(br, bc, beyond == cell::Floor ? cell::Box : cell::BoxOnTarget);
    board.set(nr, nc, next == cell::Box ? cell::manOnFloorAfter(dr, dc) : cell::manOnTargetAfter(dr, dc));
    if (next == cell::Box && beyond == cell::Target) BoxesLeft = num::add16(BoxesLeft, -1);
    if (next == cell::BoxOnTarget && beyond == cell::Floor) BoxesLeft = num::add16(BoxesLeft, 1);
    restoreHere();
    LastWasPush = num::True;
  } else {
    return refuse();
  }

  PrevRow = int16_t(hr);
  PrevCol = int16_t(hc);
  ManRow = int16_t(nr);
  ManCol = int16_t(nc);
  host_.setAnimationRunning(false);
  MoveCount = num::add16(MoveCount, 1);
  showMoveCount();
  DrawBoard();
  if (BoxesLeft == 0) completeLevel();
  host_.setAnimationRunning(true);
}

void Game::completeLevel() {
  PlayEffect("\\sound\\over.wav");
  const std::string key = "box" + std::to_string(FileNum);
  const int best = num::toInt16(num::leadingNumber(ReadIni("box", key, "0", iniPath())));
  std::string message;
  if (MoveCount >= best && best != 0) {
    message = "你还要多锻炼锻炼！只是时间问题！";
  } else {
    writeSetting("box", key, std::to_string(MoveCount), "这一关的记录无法保存");
    message = " 你做得太好了，我佩服你！多努力！ ";
  }
  host_.showMessage(message, "", GameHost::Icon::Information);
  MoveCount = 0;
  showMoveCount();
  FileNum = num::add16(FileNum, 1);
  prepareLoad();
  LoadLevel();
  DrawBoard();
}

void Game::boardClick() {
  // ke is never changed from 0, so the Click's step is always refused.
  MoveMan(ke);
}

Game::Press Game::mouseDown(double x, double y) const {
  Press press;
  const int row = num::cellOfPixel(y), col = num::cellOfPixel(x);
  if (ManRow == 0 && ManCol == 0) return press;
  const int32_t code = board.at(row, col);
  if (cell::isWalkable(code)) {
    if (FindPath(board, ManRow, ManCol, row, col, press.path)) press.kind = Press::Walk;
  } else if (cell::isBox(code)) {
    int16_t key = 0;
    if (col == ManCol && row == ManRow + 1) key = dir::Down;
    else if (col == ManCol && row == ManRow - 1) key = dir::Up;
    else if (row == ManRow && col == ManCol + 1) key = dir::Right;
    else if (row == ManRow && col == ManCol - 1) key = dir::Left;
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

void Game::Undo() {
  if (PrevRow == 0) return;
  PlayEffect("\\sound\\backbox.wav");
  MoveCount = num::add16(MoveCount, -1);
  showMoveCount();

  const int32_t prev = board.at(PrevRow, PrevCol);
  if (prev == cell::Floor) board.set(PrevRow, PrevCol, 57);
  else if (prev == cell::Target) board.set(PrevRow, PrevCol, 67);

  const int32_t here = board.at(ManRow, ManCol);
  if (cell::isManOnFloor(here)) board.set(ManRow, ManCol, LastWasPush ? cell::Box : cell::Floor);
  else if (cell::isManOnTarget(here)) board.set(ManRow, ManCol, LastWasPush ? cell::BoxOnTarget : cell::Target);

  if (LastWasPush) {
    int br = 0, bc = 0;
    if (PrevRow == ManRow && PrevCol == ManCol - 1) br = ManRow, bc = ManCol + 1;
    else if (PrevRow == ManRow && PrevCol == ManCol + 1) br = ManRow, bc = ManCol - 1;
    else if (PrevCol == ManCol && PrevRow == ManRow - 1) br = ManRow + 1, bc = ManCol;
    else if (PrevCol == ManCol && PrevRow == ManRow + 1) br = ManRow - 1, bc = ManCol;
    const int32_t b = board.at(br, bc);
    if (b == cell::Box) board.set(br, bc, cell::Floor);
    else if (b == cell::BoxOnTarget) board.set(br, bc, cell::Target);
  }
  ManRow = PrevRow;
  ManCol = PrevCol;
  PrevRow = PrevCol = 0;
  BoxesLeft = int16_t(board.count(cell::Box));
  DrawBoard();
}

void Game::Restart() {
  PlayEffect("\\sound\\retry.wav");
  MoveCount = 0;
  showMoveCount();
  prepareLoad();
  LoadLevel();
  DrawBoard();
}

void Game::SelectLevel() {
  const std::string answer = host_.askText("请输入1到100之间的整数选关：", "选关", "104");
  // Letters are answered like an empty answer: the child is told again what to type.
  if (answer.empty() || !num::startsWithNumber(answer)) {
    host_.showMessage("我不是告诉你输入1到100之间的整数了吗？", "", GameHost::Icon::Information);
  } else {
    const int16_t n = num::toInt16(num::leadingNumber(answer));
    if (n >= 1 && n <= 114) FileNum = n;
  }
  MoveCount = 0;
  showMoveCount();
  prepareLoad();
  LoadLevel();
  DrawBoard();
}

void Game::ToggleSound() {
  SoundOn = !SoundOn;
  host_.setSoundChecked(SoundOn);
  writeSetting("sound", "sound", SoundOn ? "True" : "False", "声音设置无法保存");
}

void Game::prepareLoad() { PrevRow = PrevCol = ManRow = ManCol = 0; }

void Game::showMoveCount() { host_.setStatus(MoveCountText + std::to_string(MoveCount)); }

void Game::writeSetting(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& whatFailed) {
  const WriteResult r = ProfileFile(iniPath()).write(section, key, value);
  if (!r) host_.showMessage(whatFailed + "：" + r.error, "", GameHost::Icon::Critical);
}
