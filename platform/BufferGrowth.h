#pragma once
// How long a sound stream's buffer is. It grows by half when the sound runs dry again soon after
// a dropout (a single late answer changes nothing), up to a limit; after a calm stretch it steps
// back towards its base, a step at a time. A step back that the machine cannot bear (the sound
// runs dry again before the next calm stretch is over) makes the following calm stretch twice as
// long, and one that holds makes it shorter again: a machine that needs the larger buffer drops
// out ever more rarely instead of every half minute, and one that has become quiet again soon
// plays with the small buffer. Times are steady-clock nanoseconds handed in by the caller.
#include <cstddef>
#include <cstdint>

namespace tavimo::platform {

class BufferGrowth {
 public:
  struct Rule {
    size_t baseBytes = 0;   // the buffer it starts with and comes back to
    size_t maxBytes = 0;    // the most it grows to (at most the base: it never grows)
    size_t frameBytes = 4;  // sizes stay whole frames
    int64_t againNanos = 2'000'000'000;          // a second dropout this soon after one grows it
    int64_t calmNanos = 30'000'000'000;          // without dropout or change before a step back
    int64_t longestCalmNanos = 480'000'000'000;  // the longest the calm stretch becomes
  };

  BufferGrowth() = default;
  BufferGrowth(const Rule& rule, int64_t now);

  // The sound ran dry at `now`; true when the buffer grew.
  bool dropout(int64_t now);
  // Looks whether the calm stretch is over (call it often while playing); true when it stepped back.
  bool stepBackWhenCalm(int64_t now);

  size_t bytes() const { return bytes_; }
  // How long the buffer must go without a dropout or a change before the next step back.
  int64_t calmNanos() const { return calm_; }

 private:
  size_t whole(size_t bytes) const;

  Rule rule_;
  size_t bytes_ = 0;
  int64_t calm_ = 0;
  int64_t lastChange_ = 0;
  int64_t lastDropout_ = 0;
  bool lastWasStepBack_ = false;
};

}  // namespace tavimo::platform
