/*
 * Steps through a song held in memory, one line per call to step, after open has loaded it.
 * Striking goes through Piano::PlayKey, while timing is left to whoever calls step.
 */
#include "SongPlayer.h"

#include "Piano.h"
#include "TextLines.h"
#include "platform/Numbers.h"

using namespace tavimo::platform;

namespace tavimo::piano {

SongLine parseSongLine(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {SongLine::Strike, 0};
  line = line.substr(first, line.find_last_not_of(' ') - first + 1);
  if (line == "End") return {SongLine::End, 0};
  const int16_t v = num::toInt16(num::leadingNumber(line));
  if (v >= 100) return {SongLine::Hold, v};
  return {SongLine::Strike, v};
}

bool SongPlayer::open(const std::string& path) {
  auto lines = readTextLines(path);
  playing_ = false;
  if (!lines) return false;
  lines_ = std::move(*lines);
  next_ = 0;
  playing_ = true;
  return true;
}

bool SongPlayer::step(Piano& piano) {
  if (!playing_) return false;
  const SongLine line = next_ < lines_.size() ? parseSongLine(lines_[next_++])
                                              : SongLine{SongLine::End, 0};
  if (line.kind == SongLine::End) {
    playing_ = false;
    lines_.clear();
    return false;
  }
  // A value of 12 gives keys 19 and 43; 40 gives only 47, since 71 is past the last key, 64.
  if (line.kind == SongLine::Strike) {
    // Keys that would lie off the keyboard are not struck.
    for (int key : {line.value + 7, line.value + 31})
      if (key >= 0 && key < Piano::KeyCount) piano.PlayKey(key);
  }
  // PlayKey ignores a repeated key while the button counts as down, so this lets the next line
  // strike the same key again.
  piano.MouseReleased = num::True;
  return true;
}

}  // namespace tavimo::piano
