#pragma once
// The box-pushing puzzle of the main window: counters, level loading, moves, undo, restart,
// level selection and the sound switch. No widgets, no timers: it calls its host. What a step
// does is Step.h's rule; the game keeps what surrounds it.
#include <cstdint>
#include <string>

#include "Board.h"
#include "GameHost.h"
#include "PathFinder.h"
#include "Position.h"
#include "platform/ProgramFolder.h"

struct GameProbe;  // tests

namespace tavimo::game {

class Game {
 public:
  Game(const platform::ProgramFolder& folder, GameHost& host);

  // The window's opening (after it has hidden Text1/Text2 and drawn the ball speeds) and closing.
  void open();
  void close();

  int16_t LoadLevel();
  void prepareLoad();  // the positions every caller clears before LoadLevel
  void setFileNum(int16_t n) { FileNum = n; }  // the level LoadLevel reads next
  void DrawBoard();
  void animationTick();

  void MoveMan(int k);
  void boardClick();  // the board's Click: always the refusal sound

  // A press on the board at (x, y) pixels: what it asks the window to replay.
  struct Press {
    enum Kind { Nothing, Push, Walk } kind = Nothing;
    int16_t key = 0;   // Push: the direction towards the box
    WalkPath path;     // Walk: element 0 unused
  };
  Press mouseDown(double x, double y) const;

  void menuOpened();
  void Undo();
  void Restart();
  void SelectLevel();
  // 选关 with the number already chosen (a picture of the level overview): level n afresh.
  void selectLevel(int16_t n);
  void ToggleSound();

  // A level saved while none was loaded (FileNum 0) becomes level 1 on the board; false when a
  // level was loaded already and nothing changed.
  bool adoptFirstDesign();
  // The column box's secret: the level back as it was loaded (boxes and man on their start
  // cells), while the move counter, the boxes left, the undo and the title keep what they hold.
  void restoreLoadedLevel();

  void PlayEffect(std::string_view name);
  std::string iniPath() const { return folder_.file("box.ini"); }
  const platform::ProgramFolder& folder() const { return folder_; }

  // The state, read-only: only the game's own operations change it.
  const Position& position() const { return position_; }
  const Board& board() const { return position_.board; }
  const Board& levelCopy() const { return LevelCopy; }
  int16_t fileNum() const { return FileNum; }
  int16_t manRow() const { return position_.ManRow; }
  int16_t manCol() const { return position_.ManCol; }
  int16_t boxesLeft() const { return position_.BoxesLeft; }
  int16_t moveCount() const { return MoveCount; }
  int16_t prevRow() const { return PrevRow; }
  int16_t prevCol() const { return PrevCol; }
  int16_t lastWasPush() const { return LastWasPush; }
  bool soundOn() const { return SoundOn; }

 private:
  friend struct ::GameProbe;  // tests: states that play would take too long to reach

  void reload();  // the counter back to 0, then the current level loaded and drawn afresh
  void showMoveCount();
  void completeLevel();
  void writeSetting(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& whatFailed);
  void reportWriteFailure(const std::string& message);

  const platform::ProgramFolder& folder_;
  GameHost& host_;

  // State of the main window, by its own names; the board, ManRow, ManCol and BoxesLeft are
  // the position.
  Position position_;
  Board LevelCopy;
  int16_t FileNum = 0;
  int16_t MoveCount = 0;
  int16_t PrevRow = 0, PrevCol = 0;
  int16_t LastWasPush = 0;
  int16_t ke = 0;
  bool SoundOn = false;
  bool writeFailureShown_ = false;
};

}  // namespace tavimo::game
