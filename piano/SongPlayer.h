#pragma once
// The built-in song: one line per step, "End" to finish, a number v to strike keys v + 7 and
// v + 31, a number of 100 or more to hold the sounding note for one more step.
#include <string>
#include <string_view>
#include <vector>

namespace tavimo::piano {

class Piano;

struct SongLine {
  enum Kind { End, Hold, Strike } kind = Strike;
  int value = 0;
};

// A line of the song file, read as the player reads it.
SongLine parseSongLine(std::string_view line);

class SongPlayer {
 public:
  // Reads the song from its first line; false when the file cannot be read.
  bool open(const std::string& path);
  bool playing() const { return playing_; }

  // One step on the piano; false at "End", or at the end of a file that lacks it: the song is
  // over (and its keys are for the caller to silence).
  bool step(Piano& piano);

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
  bool playing_ = false;
};

}  // namespace tavimo::piano
