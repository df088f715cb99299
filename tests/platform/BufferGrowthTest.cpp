// The rule for a sound buffer's length, on a clock of its own: it grows only when the sound runs
// dry again soon after a dropout and only up to its limit, comes back to its base after calm
// stretches, and on a machine that needs the larger buffer drops out ever more rarely.
#include <gtest/gtest.h>

#include <vector>

#include "platform/BufferGrowth.h"

using namespace tavimo::platform;

namespace {

constexpr int64_t Ms = 1'000'000, S = 1000 * Ms;
constexpr size_t Frame = 4, Base = 128 * Frame, Max = 2048 * Frame;

BufferGrowth::Rule rule() {
  BufferGrowth::Rule r;
  r.baseBytes = Base;
  r.maxBytes = Max;
  r.frameBytes = Frame;
  return r;
}

// Grows the buffer to its limit with dropouts in pairs, from `t` on; returns the time after.
int64_t growToLimit(BufferGrowth& g, int64_t t) {
  for (int i = 0; i < 20 && g.bytes() < Max; ++i, t += 300 * Ms) g.dropout(t);
  return t;
}

TEST(BufferGrowth, GrowsOnlyWhenTheSoundRunsDryAgainSoonAndNeverPastItsLimit) {
  BufferGrowth g(rule(), 0);
  for (int64_t t = 1 * S; t < 20 * S; t += 3 * S) EXPECT_FALSE(g.dropout(t));
  EXPECT_EQ(g.bytes(), Base) << "dropouts seconds apart leave the buffer as it is";
  EXPECT_TRUE(g.dropout(20 * S + 500 * Ms));
  EXPECT_EQ(g.bytes(), Base * 3 / 2) << "one soon after another makes it longer by half";
  std::vector<size_t> sizes{g.bytes()};
  for (int64_t t = 21 * S; t < 30 * S; t += 200 * Ms) {
    g.dropout(t);
    if (g.bytes() != sizes.back()) sizes.push_back(g.bytes());
  }
  EXPECT_EQ(sizes.back(), Max) << "up to its limit and no further";
  for (size_t s : sizes) EXPECT_EQ(s % Frame, 0u) << "whole frames";
  EXPECT_EQ(sizes.size(), 7u) << "by half each time: 192, 288, 432, 648, 972, 1458, 2048 frames";

  BufferGrowth::Rule noRoom = rule();
  noRoom.maxBytes = 0;
  BufferGrowth fixed(noRoom, 0);
  for (int64_t t = 0; t < 2 * S; t += 100 * Ms) EXPECT_FALSE(fixed.dropout(t));
  EXPECT_EQ(fixed.bytes(), Base) << "without room to grow it stays";
}

TEST(BufferGrowth, StepsBackAStepAtATimeAfterCalmStretchesButNotWhileTheSoundStillRunsDry) {
  BufferGrowth g(rule(), 0);
  int64_t t = growToLimit(g, 1 * S);
  const int64_t grown = t;
  for (; t < grown + 120 * S; t += 20 * S) {
    g.dropout(t);  // single dropouts, too far apart to grow it, but no calm either
    EXPECT_FALSE(g.stepBackWhenCalm(t + 19 * S));
  }
  EXPECT_EQ(g.bytes(), Max);
  std::vector<size_t> sizes{g.bytes()};
  for (int64_t end = t + 600 * S; t < end; t += 100 * Ms)
    if (g.stepBackWhenCalm(t)) {
      EXPECT_LT(g.bytes(), sizes.back());
      EXPECT_GE(g.bytes(), sizes.back() / 2) << "a step, not a fall";
      sizes.push_back(g.bytes());
    }
  EXPECT_EQ(sizes.back(), Base) << "back to its base, and no lower";
  EXPECT_GE(sizes.size(), 4u);
}

// A machine that drops out as soon as the buffer is shorter than `needed`.
struct Machine {
  size_t needed;
  int stepsBack = 0;
  std::vector<int64_t> glitches;  // when a step back had to be undone

  // Plays from `from` to `to`; true when the buffer was back at its base by then.
  bool play(BufferGrowth& g, int64_t from, int64_t to) {
    for (int64_t t = from; t < to; t += 100 * Ms) {
      if (g.stepBackWhenCalm(t)) ++stepsBack;
      if (g.bytes() < needed) {
        glitches.push_back(t);
        for (int64_t d = t; g.bytes() < needed; d += 100 * Ms) g.dropout(d);
      }
    }
    return g.bytes() == Base;
  }
};

TEST(BufferGrowth, OnAMachineThatNeedsTheLargerBufferStepsBackEverMoreRarelyAndSoonerOnceItIsQuiet) {
  BufferGrowth g(rule(), 0);
  const int64_t hour = 3600 * S;
  Machine busy{Max, 0, {}};
  int64_t t = growToLimit(g, 1 * S);
  busy.play(g, t, t + hour);
  // With a fixed half minute it would glitch 120 times an hour; the waits double up to 8 minutes.
  ASSERT_GE(busy.glitches.size(), 3u);
  EXPECT_LE(busy.glitches.size(), 12u);
  for (size_t i = 2; i < busy.glitches.size(); ++i)
    EXPECT_GE(busy.glitches[i] - busy.glitches[i - 1], busy.glitches[i - 1] - busy.glitches[i - 2])
        << "the waits never get shorter";
  EXPECT_EQ(g.calmNanos(), rule().longestCalmNanos);

  // The machine calms down: the buffer comes back to its base, each wait shorter than the last.
  Machine quiet{0, 0, {}};
  t += hour;
  EXPECT_TRUE(quiet.play(g, t, t + hour));
  EXPECT_TRUE(quiet.glitches.empty());
  EXPECT_EQ(g.calmNanos(), rule().calmNanos) << "and the next growth is met with the first wait again";
}

}  // namespace
