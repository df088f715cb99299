/*
 * Turns level files into cell codes and back; both readers share readAll and decode, and differ in
 * whether the length is checked first.
 */
#include "LevelFile.h"

#include <cmath>
#include <vector>

#include "platform/Numbers.h"

using namespace tavimo::platform;

namespace tavimo::game {

namespace {

std::vector<unsigned char> readAll(const std::string& path, bool& opened) {
  std::string bytes;
  opened = readWholeFile(path, bytes);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

LevelCells decode(const std::vector<unsigned char>& bytes) {
  LevelCells cells{};
  // A cell needs all four of its bytes: with 895 bytes the last cell, k = 223, would need byte 895
  // and stays 0.
  for (size_t k = 0; k < cells.size() && 4 * k + 3 < bytes.size(); ++k) {
    const uint32_t v = uint32_t(bytes[4 * k]) | uint32_t(bytes[4 * k + 1]) << 8 |
                       uint32_t(bytes[4 * k + 2]) << 16 | uint32_t(bytes[4 * k + 3]) << 24;
    cells[k] = int32_t(v);
  }
  return cells;
}

}  // namespace

LevelRead readLevelFile(const std::string& path) {
  bool opened = false;
  const auto bytes = readAll(path, opened);
  if (!opened) return {LevelReadStatus::Missing, {}};
  // Lengths from 894 to 898 pass: 894 / 4 = 223.5 and 898 / 4 = 224.5 both round to the even 224.
  if (num::roundHalfEven(double(bytes.size()) / 4.0) != 224) return {LevelReadStatus::WrongLength, {}};
  return {LevelReadStatus::Ok, decode(bytes)};
}

LevelCells readLevelFileLenient(const std::string& path, bool* opened) {
  bool ok = false;
  auto bytes = readAll(path, ok);
  if (opened) *opened = ok;
  if (bytes.size() > 896) bytes.resize(896);
  return decode(bytes);
}

WriteResult writeLevelFile(const std::string& path, const LevelCells& cells) {
  std::string bytes;
  bytes.reserve(896);
  for (int32_t c : cells) {
    // Unsigned, so that negative codes shift as plain bits; the low byte goes out first, as decode
    // expects.
    const auto v = uint32_t(c);
    for (int s = 0; s < 32; s += 8) bytes += char((v >> s) & 0xFF);
  }
  return writeFileAtomically(path, bytes);
}

std::string levelFileName(int n) { return "\\BBK\\BOX" + std::to_string(n) + ".bbk"; }

}  // namespace tavimo::game
