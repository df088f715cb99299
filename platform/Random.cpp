#include "Random.h"

namespace tavimo::platform {

float Random::next() {
  // 24-bit linear congruential generator: every value is exact in single precision.
  state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return float(state_) / 16777216.0f;
}

}  // namespace tavimo::platform
