/*
 * Keeps one buffer size between base and limit, moved by dropouts and calm stretches; the caller
 * supplies the times and applies the new size when a call returns true.
 */
#include "BufferGrowth.h"

#include <algorithm>

namespace tavimo::platform {

BufferGrowth::BufferGrowth(const Rule& rule, int64_t now) : rule_(rule) {
  rule_.frameBytes = std::max<size_t>(1, rule_.frameBytes);
  rule_.maxBytes = std::max(rule_.maxBytes, rule_.baseBytes);
  bytes_ = rule_.baseBytes;
  calm_ = rule_.calmNanos;
  lastChange_ = now;
  // Exactly againNanos back is outside the window, so the first real dropout counts as a single
  // one.
  lastDropout_ = now - rule_.againNanos;
}

size_t BufferGrowth::whole(size_t bytes) const {
  return std::max(bytes / rule_.frameBytes * rule_.frameBytes, rule_.frameBytes);
}

bool BufferGrowth::dropout(int64_t now) {
  const bool again = now - lastDropout_ < rule_.againNanos;
  lastDropout_ = now;
  if (!again) return false;
  // The last step back was one too many: wait longer before the next.
  if (lastWasStepBack_ && now - lastChange_ < calm_)
    calm_ = std::min(calm_ * 2, rule_.longestCalmNanos);
  lastWasStepBack_ = false;
  lastChange_ = now;
  // With 4-byte frames 1500 bytes become 2250, rounded down to 2248.
  const size_t grown = std::min(rule_.maxBytes, whole(bytes_ * 3 / 2));
  if (grown <= bytes_) return false;
  bytes_ = grown;
  return true;
}

bool BufferGrowth::stepBackWhenCalm(int64_t now) {
  if (bytes_ <= rule_.baseBytes) return false;
  if (now - lastChange_ < calm_ || now - lastDropout_ < calm_) return false;
  // The step before held: the machine may well be quiet again.
  if (lastWasStepBack_) calm_ = std::max(calm_ / 2, rule_.calmNanos);
  lastWasStepBack_ = true;
  lastChange_ = now;
  // Two thirds undoes a growth by half: 1500 goes back to 1000, but never below the base.
  bytes_ = std::max(rule_.baseBytes, whole(bytes_ * 2 / 3));
  return true;
}

}  // namespace tavimo::platform
