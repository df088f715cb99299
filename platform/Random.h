#pragma once
// The program's one uniform generator in [0, 1). It is never reseeded, so every run draws
// the same sequence.
#include <cstdint>

namespace tavimo::platform {

class Random {
 public:
  float next();

 private:
  uint32_t state_ = 0x50000u;  // fixed start, as the program never reseeds
};

}  // namespace tavimo::platform
