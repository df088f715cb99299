/*
 * Holds the map, the pen and the last pointer cell, and converts the map to and from its file
 * form. Pointer moves become cell indexes and, with painting on, writes into MapCells; open
 * replaces MapCells as a whole and save only reads it. Names are checked before a path is made
 * from them, and outcomes go back to the caller as a FileResult.
 */
#include "MapEditor.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "MapName.h"
#include "Palette.h"
#include "platform/ProfileFile.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace tavimo::editors {

namespace fs = std::filesystem;

namespace {

// 224 cells of 4 bytes each.
constexpr std::streamoff FileSize = 896;
const std::string FileErrorTitle = "档案错误";
const std::string NameErrorTitle = "地图名称错误";

// Whatever an existing file holds past the map, which a save keeps.
std::string tailOf(const fs::path& path) {
  // With an error_code a missing file is reported rather than thrown; a new file or one of exactly
  // 896 bytes has no tail.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) <= uintmax_t(FileSize)) return {};
  std::ifstream in(path, std::ios::binary);
  in.seekg(FileSize);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

MapEditor::MapEditor(const ProgramFolder& folder) : folder_(folder) {}

void MapEditor::load() {
  CellWidth = CellHeight = 30;
  GridCols = 16;
  GridRows = 14;
  MapCells.fill(0);
  choose(3);
}

void MapEditor::choose(int index) {
  if (index >= 0 && index < palette::Count) PenCode = uint8_t(palette::codeOf(index));
}

void MapEditor::togglePaint() { PaintOn = num::truth(PaintOn == num::False); }

bool MapEditor::pointerMoved(double x, double y) {
  const double rx = num::roundHalfEven(x), ry = num::roundHalfEven(y);
  const int w = int(num::roundHalfEven(CellWidth)), h = int(num::roundHalfEven(CellHeight));
  // Has to come before the division: int(-5) / 30 is 0, which would pass as the first column.
  if (rx < 0 || ry < 0) return false;
  const int col = int(rx) / w, row = int(ry) / h;
  if (col >= GridCols || row >= GridRows) return false;
  PointerRow = uint8_t(row);
  PointerCol = uint8_t(col);
  // The point (100.5, 45) rounds to (100, 45), so column 3, row 1, element 16 + 3 = 19.
  if (PaintOn != num::False) MapCells[size_t(16 * row + col)] = PenCode;
  return true;
}

std::string MapEditor::pointerText() const {
  return std::to_string(PointerCol + 1) + "，" + std::to_string(PointerRow + 1);
}

void MapEditor::clear() { MapCells.fill(0); }

// Each early return leaves MapCells untouched, so the map on the board survives a failed open.
MapEditor::FileResult MapEditor::open(const std::string& name) {
  if (name.empty()) return {};
  if (std::string why = mapNameProblem(name); !why.empty()) return {false, why, NameErrorTitle, true};
  const fs::path path = folder_.resolve(LevelFolder + name);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {false, "找不到 [" + name + "] 档案", FileErrorTitle};
  bool opened = false;
  const LevelCells cells = readLevelFileLenient(path.string(), &opened);
  if (!opened) return {false, "无法读取 [" + name + "] 档案", FileErrorTitle, true};
  MapCells = cells;  // a short file leaves the cells past its end empty
  return {true, {}, {}};
}

MapEditor::FileResult MapEditor::save(const std::string& name) const {
  if (name.empty()) return {};
  if (std::string why = mapNameProblem(name); !why.empty()) return {false, why, NameErrorTitle, true};
  const fs::path path = folder_.writable(LevelFolder + name);
  std::string bytes;
  bytes.reserve(size_t(FileSize));
  for (int32_t c : MapCells) {
    const auto v = uint32_t(c);
    // Lowest byte first, whatever the machine's own order: 57 becomes 39 00 00 00 in hex.
    for (int s = 0; s < 32; s += 8) bytes += char((v >> s) & 0xFF);
  }
  // The tail must be read before the write below replaces the file.
  bytes += tailOf(path);
  if (const WriteResult r = writeFileAtomically(path.string(), bytes); !r)
    return {false,
            "地图无法保存到 [" + name + "] 档案。\n请检查关卡文件夹 BBK 是否存在、能否写入。\n" + r.error,
            FileErrorTitle, true};
  return {true, {}, {}};
}

}  // namespace tavimo::editors
