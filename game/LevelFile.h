#pragma once
// The level file: 224 cells, each a little-endian signed 32-bit code, row by row, 896 bytes,
// no header. A file is accepted when its length divided by 4, rounded half to even, is 224.
#include <array>
#include <cstdint>
#include <string>

#include "platform/ProfileFile.h"

namespace tavimo::game {

using LevelCells = std::array<int32_t, 224>;

enum class LevelReadStatus { Ok, Missing, WrongLength };

struct LevelRead {
  LevelReadStatus status = LevelReadStatus::Missing;
  LevelCells cells{};
};

// Cells past the end of a short accepted file (894 or 895 bytes) read as 0 (Outside).
LevelRead readLevelFile(const std::string& path);

// Reads at most 896 bytes; whatever a shorter file lacks stays 0. For editors that open any file.
LevelCells readLevelFileLenient(const std::string& path, bool* opened = nullptr);

// Writes all 224 cells atomically.
platform::WriteResult writeLevelFile(const std::string& path, const LevelCells& cells);

// The file name of level n inside the program folder, as the game spells it.
std::string levelFileName(int n);

}  // namespace tavimo::game
