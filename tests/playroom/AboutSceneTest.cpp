// The About box's scene frames and its speed prompt.
#include <gtest/gtest.h>

#include "playroom/AboutScene.h"

using namespace tavimo::playroom;

namespace {

// Counts the cells of the 7 by 7 scene that hold the code.
int count(const AboutScene& s, int32_t code) {
  int n = 0;
  for (int r = 1; r <= 7; ++r)
    for (int c = 1; c <= 7; ++c) n += s.at(r, c) == code;
  return n;
}

TEST(AboutScene, StartsWithTheManRightOfTheBox) {
  AboutScene s;
  EXPECT_EQ(s.frameCounter(), "0");
  EXPECT_EQ(s.at(3, 6), 57);
  EXPECT_EQ(s.at(3, 5), 3);
  EXPECT_EQ(count(s, 4), 4);
  EXPECT_EQ(s.at(1, 1), 0);
  EXPECT_EQ(s.at(4, 4), 1);
}

TEST(AboutScene, EachFrameKeepsOneManAndOneBox) {
  AboutScene s;
  // Each row gives the frame, the man's cell and his code there. The scene is never reset in the
  // loop, so the rows must stay in order without gaps.
  const struct { int frame; int r, c; int32_t man; } men[] = {
      {1, 3, 5, 53}, {2, 3, 4, 53}, {3, 2, 4, 55}, {4, 2, 3, 53}, {5, 3, 3, 57}, {6, 4, 3, 57},
      {7, 4, 2, 53}, {8, 5, 2, 57}, {9, 5, 3, 51}, {10, 5, 4, 51}, {11, 6, 4, 57}, {12, 6, 5, 51},
      {13, 5, 5, 55}, {14, 4, 5, 55}, {15, 4, 6, 51}, {16, 3, 6, 55}};
  for (const auto& m : men) {
    s.advance();
    EXPECT_EQ(s.at(m.r, m.c), m.man) << "frame " << m.frame;
    // The box appears as code 3 or as code 7 depending on its cell, so only the sum stays 1.
    EXPECT_EQ(count(s, 3) + count(s, 7), 1) << "frame " << m.frame;
    // The counter returns to "0" at the sixteenth frame instead of reaching "16".
    EXPECT_EQ(s.frameCounter(), m.frame == 16 ? "0" : std::to_string(m.frame));
  }
}

TEST(AboutScene, AfterSixteenFramesOnlyTheMansFacingDiffers) {
  AboutScene s;
  for (int i = 0; i < 16; ++i) s.advance();
  AboutScene start;
  // The scene starts with code 57 in this cell and comes back to it with 55; every other cell and
  // the counter must match.
  start.set(3, 6, 55);
  EXPECT_EQ(s, start);
  // The loop goes on: frame 1 again.
  s.advance();
  EXPECT_EQ(s.at(3, 4), 7);
  EXPECT_EQ(s.frameCounter(), "1");
}

TEST(AboutScene, ResetStartsAfresh) {
  AboutScene s;
  for (int i = 0; i < 5; ++i) s.advance();
  s.reset();
  EXPECT_EQ(s, AboutScene());
}

// The 250 is the interval kept when an answer is refused. Rounding comes before the limits of 1
// and 999: 0.5 becomes 0 and 999.5 becomes 1000, both refused. An empty answer gives 300, and
// trailing letters spoil the whole number.
TEST(AboutInterval, AnswersToTheSpeedPrompt) {
  const struct { const char* answer; int want; } cases[] = {
      {"0", 250},   {"1000", 250}, {"999", 999}, {"12.5", 12}, {"13.5", 14}, {"0.5", 250},
      {"1", 1},     {"abc", 250},  {"12abc", 250}, {"", 300},  {"  40 ", 40}, {"-5", 250},
      {"1e2", 100}, {"999.5", 250}, {"inf", 250}, {"nan", 250}};
  for (const auto& c : cases) EXPECT_EQ(aboutInterval(c.answer, 250), c.want) << '"' << c.answer << '"';
}

}  // namespace
