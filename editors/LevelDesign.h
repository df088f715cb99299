#pragma once
// The level designer's rules: an empty 16 x 14 design drawn cell by cell, never more than one
// man, the two checks, and saving as the next free level after the one being played.
// No widgets: it asks its host to paint and to tell the user.
#include <cstdint>
#include <string>

#include "game/Board.h"
#include "platform/ProgramFolder.h"

namespace tavimo::editors {

class DesignHost {
 public:
  enum class Icon { Information, Critical };
  virtual ~DesignHost() = default;

  virtual void paintCell(int row, int col, int32_t code) = 0;  // the code's tile on picBack
  virtual void paintPreview(int32_t code) = 0;                 // the code's tile in PicSel
  virtual void drawGridLines() = 0;                            // the yellow lines over every tile
  virtual void showMessage(const std::string& text, Icon icon) = 0;  // modal, the program's title
};

class LevelDesign {
 public:
  LevelDesign(const platform::ProgramFolder& folder, DesignHost& host);

  // The window's load and the "重新设计" button.
  void ResetDesign();
  // Click of palette image Pic (index).
  void choose(int index);
  // A press on picBack at (x, y) pixels; presses beside the 16 x 14 cells do nothing.
  void press(double x, double y);
  // "保存设计": checks, then writes the next free level after fileNum. True when written.
  bool save(int fileNum);

  // The name "\bbk\box<n>.bbk" the designer saves level n under.
  static std::string designFileName(int n);

  game::Board DesignGrid;
  int16_t SelectedCode = 0;
  int16_t DesignManRow = 0, DesignManCol = 0;
  int16_t SaveFlag = 1;  // 2 after a successful save

 private:
  const platform::ProgramFolder& folder_;
  DesignHost& host_;
};

}  // namespace tavimo::editors
