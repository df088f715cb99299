/*
 * Keeps a level under construction and writes it out as a new numbered file. choose sets the code,
 * press puts it both on the host's picture and into DesignGrid, and save checks and writes the
 * grid alone, so picture and grid must change together. A DesignManCol of 0 means that no man is
 * placed.
 */
#include "LevelDesign.h"

#include <filesystem>

#include "Palette.h"
#include "game/LevelFile.h"
#include "platform/Numbers.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace tavimo::editors {

LevelDesign::LevelDesign(const ProgramFolder& folder, DesignHost& host)
    : folder_(folder), host_(host) {}

std::string LevelDesign::designFileName(int n) { return "\\bbk\\box" + std::to_string(n) + ".bbk"; }

void LevelDesign::ResetDesign() {
  SaveFlag = 1;
  for (int r = 1; r <= Board::Rows; ++r)
    for (int c = 1; c <= Board::Cols; ++c) host_.paintCell(r, c, cell::Outside);
  DesignGrid.clear();
  host_.paintPreview(cell::Outside);
  SelectedCode = 0;
  DesignManRow = DesignManCol = 0;
  // The lines come last because the tiles painted above would cover them.
  host_.drawGridLines();
}

void LevelDesign::choose(int index) {
  if (index < 0 || index >= palette::Count) return;
  SelectedCode = int16_t(palette::codeOf(index));
  host_.paintPreview(SelectedCode);
}

void LevelDesign::press(double x, double y) {
  const double rx = num::roundHalfEven(x), ry = num::roundHalfEven(y);
  // The board box is a little larger than its cells; a press on the strip beside them is ignored.
  if (rx < 0 || ry < 0) return;
  // x = 64.5 rounds to 64 and gives column 3; x = 481 gives c0 = 16 and is ignored.
  const int c0 = int(rx) / 30, r0 = int(ry) / 30;
  if (c0 >= Board::Cols || r0 >= Board::Rows) return;
  const int row = r0 + 1, col = c0 + 1;

  host_.paintCell(row, col, SelectedCode);
  // Must read the cell before it is overwritten. It also covers the man pressed onto his own cell:
  // with the old position kept, the step below would turn him into floor.
  if (DesignGrid.at(row, col) == cell::ManStored) DesignManRow = DesignManCol = 0;
  DesignGrid.set(row, col, SelectedCode);
  if (SelectedCode == cell::ManStored) {
    if (DesignManCol != 0) {
      host_.paintCell(DesignManRow, DesignManCol, cell::Floor);
      DesignGrid.set(DesignManRow, DesignManCol, cell::Floor);
    }
    DesignManRow = int16_t(row);
    DesignManCol = int16_t(col);
  }
}

bool LevelDesign::save(int fileNum) {
  if (DesignManCol == 0) {
    host_.showMessage("没有人的游戏！", DesignHost::Icon::Critical);
    return false;
  }
  if (DesignGrid.count(cell::Target) != DesignGrid.count(cell::Box)) {
    host_.showMessage("箱子数和放箱子的地方数不等！", DesignHost::Icon::Critical);
    return false;
  }
  // With fileNum 3 and box4 and box5 present, the design becomes box6.
  int n = fileNum + 1;
  while (folder_.exists(designFileName(n))) ++n;
  const std::filesystem::path path = folder_.writable(designFileName(n));
  const std::string name = path.filename().string();
  if (const WriteResult r = writeLevelFile(path.string(), DesignGrid.cells()); !r) {
    // Nothing was written: the design stays on the board and no save is reported.
    host_.showMessage("设计无法保存到文件" + name + "中！\n请检查关卡文件夹 BBK 是否存在、能否写入。\n" +
                          r.error,
                      DesignHost::Icon::Critical);
    return false;
  }
  host_.showMessage("设计已经保存到文件" + name + "中！", DesignHost::Icon::Information);
  // ResetDesign sets SaveFlag to 1, so the 2 has to follow it.
  ResetDesign();
  SaveFlag = 2;
  return true;
}

}  // namespace tavimo::editors
