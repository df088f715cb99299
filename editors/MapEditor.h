#pragma once
// The map editor's rules: a free-hand map of 224 cells painted with a pen code while painting
// is switched on, opened from and saved to any plain file name in the level folder.
// No widgets: the window draws MapCells and shows what open and save report.
#include <cstdint>
#include <string>

#include "game/LevelFile.h"
#include "platform/Numbers.h"
#include "platform/ProgramFolder.h"

namespace tavimo::editors {

class MapEditor {
 public:
  explicit MapEditor(const platform::ProgramFolder& folder);

  // The opening steps that concern the map: an empty map, the wall pen. PaintOn is kept.
  void load();
  // Click of palette image Pic (index).
  void choose(int index);
  // Click of picBack.
  void togglePaint();
  // The pointer at (x, y) pixels over picBack: false for a point beside the cells (reported while
  // a button is held), which changes nothing. Over a cell it paints that cell when PaintOn.
  bool pointerMoved(double x, double y);
  // The 1-based column and row under the pointer, "16，14".
  std::string pointerText() const;
  // "清空".
  void clear();

  // What open or save did; a message for the user when something was refused or failed.
  struct FileResult {
    bool done = false;
    std::string message, title;
    bool warning = false;  // a refused name or a failure, rather than the plain "not found"
  };
  // An empty name does nothing, as a cancelled input box.
  FileResult open(const std::string& name);
  FileResult save(const std::string& name) const;

  game::LevelCells MapCells{};  // cell (row r, column c), 0-based, is element 16 * r + c
  float CellWidth = 30, CellHeight = 30;
  int16_t GridCols = 16, GridRows = 14;
  uint8_t PenCode = 1;
  uint8_t PointerRow = 0, PointerCol = 0;
  int16_t PaintOn = platform::num::False;
  std::string LevelFolder = "\\BBK\\";  // inside the program folder

 private:
  const platform::ProgramFolder& folder_;
};

}  // namespace tavimo::editors
