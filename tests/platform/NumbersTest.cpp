/*
 * Checks rounding, clamping and text parsing of numbers with tables of input and result, and
 * compares two default-built random generators draw by draw.
 */
#include <gtest/gtest.h>

#include "platform/Numbers.h"
#include "platform/Random.h"

using namespace tavimo::platform;

TEST(NumbersTest, RoundsHalvesToEven) {
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2},
                                          {12.49, 12}, {12.51, 13}, {223.5, 224}, {224.5, 224}};
  for (auto [x, r] : cases) EXPECT_EQ(num::toInt16(x), r) << x;
}

// Out of range values stop at the nearest limit: 32767 + 1 stays 32767 instead of turning into
// -32768.
TEST(NumbersTest, SixteenBitValuesNeverWrap) {
  EXPECT_EQ(num::toInt16(1e12), 32767);
  EXPECT_EQ(num::toInt16(-1e12), -32768);
  EXPECT_EQ(num::add16(32767, 1), 32767);
  EXPECT_EQ(num::add16(-32768, -1), -32768);
}

// Parsing stops where the number ends, so "3.2.1" gives 3.2 and an exponent without digits is
// dropped; text without a number gives 0.
TEST(NumbersTest, LeadingDecimalNumberOfAText) {
  const std::pair<const char*, double> cases[] = {
      {"12", 12}, {"  7abc", 7}, {"-3", -3}, {"2.5", 2.5}, {".5", 0.5}, {"1e2", 100},
      {"1e", 1}, {"abc", 0}, {"", 0}, {"+4", 4}, {"3.2.1", 3.2}};
  for (auto [t, v] : cases) EXPECT_DOUBLE_EQ(num::leadingNumber(t), v) << t;
  EXPECT_TRUE(num::startsWithNumber(" -.5"));
  EXPECT_FALSE(num::startsWithNumber("x1"));
}

TEST(NumbersTest, TruthValues) {
  EXPECT_TRUE(num::truthValue("True"));
  EXPECT_TRUE(num::truthValue("-1"));
  EXPECT_FALSE(num::truthValue("False"));
  EXPECT_FALSE(num::truthValue("0"));
  EXPECT_FALSE(num::truthValue("nonsense"));
}

TEST(NumbersTest, PointToCell) {
  const std::pair<double, int> cases[] = {{0, 1}, {29.4, 1}, {29.5, 2}, {30, 2}, {44.5, 2},
                                          {479.9, 17}, {-0.4, 1}, {-20, 1}, {-30, 0}};
  for (auto [p, c] : cases) EXPECT_EQ(num::cellOfPixel(p), c) << p;
}

TEST(RandomTest, SameSequenceEveryRunAndInsideTheUnitInterval) {
  Random a, b;
  for (int i = 0; i < 1000; ++i) {
    const float x = a.next();
    EXPECT_EQ(x, b.next());
    EXPECT_GE(x, 0.0f);
    EXPECT_LT(x, 1.0f);
  }
}
