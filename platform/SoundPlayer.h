#pragma once
// Sound effects: a wave file played asynchronously (a new one replaces one still playing) and
// the system beep. Missing files and machines without audio are silently nothing.
#include <string>

namespace tavimo::platform {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void play(const std::string& path) = 0;
  virtual void beep() = 0;
};

}  // namespace tavimo::platform
