#pragma once
// The box-pushing puzzle of the main window: board, counters, level loading, moves, undo,
// restart, level selection and the sound switch. No widgets, no timers: it calls its host.
#include <cstdint>
#include <string>

#include "Board.h"
#include "GameHost.h"
#include "PathFinder.h"
#include "platform/ProgramFolder.h"

class Game {
 public:
  Game(const ProgramFolder& folder, GameHost& host);

  // The window's opening (after it has hidden Text1/Text2 and drawn the ball speeds) and closing.
  void open();
  void close();

  int16_t LoadLevel();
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
  void ToggleSound();

  void PlayEffect(std::string_view name);
  std::string iniPath() const { return folder_.file("box.ini"); }
  const ProgramFolder& folder() const { return folder_; }

  // State of the main window, by its own names.
  Board board;
  Board LevelCopy;
  int16_t FileNum = 0;
  int16_t ManRow = 0, ManCol = 0;
  int16_t BoxesLeft = 0;
  int16_t MoveCount = 0;
  int16_t PrevRow = 0, PrevCol = 0;
  int16_t LastWasPush = 0;
  int16_t ke = 0;
  bool SoundOn = false;

 private:
  void prepareLoad();          // the positions every caller clears before LoadLevel
  void showMoveCount();
  void completeLevel();
  void writeSetting(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& whatFailed);

  const ProgramFolder& folder_;
  GameHost& host_;
};
