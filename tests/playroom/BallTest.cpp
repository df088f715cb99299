// The ball's arithmetic, the catch, the corner zones and the chase timer, driven tick by tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Random.h"
#include "playroom/PlayRoom.h"

using namespace tavimo::platform;
using namespace tavimo::playroom;

namespace {

// Stands in for the window: it counts or records what the room asks for, so the tests need neither
// a display nor a running timer.
struct RecordingRoomHost : PlayRoomHost {
  int beeps = 0, opens = 0;
  std::vector<bool> shape1;
  std::vector<int> intervals;
  // Starts outside the room, so a puck that was never placed cannot be mistaken for one at 0, 0.
  float puckX = -1, puckY = -1;
  void beep() override { ++beeps; }
  void placePuck(float x, float y) override { puckX = x, puckY = y; }
  void setShape1Visible(bool v) override { shape1.push_back(v); }
  void openSpeechTrainer() override { ++opens; }
  void setChaseInterval(int ms) override { intervals.push_back(ms); }
};

// The long constant is the single precision 0.3 written as a double. The product is formed in
// double precision and rounded to float once; rounding in between could change the last bit.
float slowed(float v) { return float(double(v) * -0.8 * 0.30000001192092896); }

struct BounceCase {
  const char* name;
  float x, y, dx, dy;
  float wantX, wantY, wantDX, wantDY;
  int beeps;
};

class BounceTable : public ::testing::TestWithParam<BounceCase> {};

// Positions are mirrored at the bounds 0 and 460 across, 0 and 400 down: 470 becomes 2 * 460 - 470
// = 450. Only the speed on the axis that was crossed changes.
TEST_P(BounceTable, ReflectsThePreviousPositionAndKeepsLessThanAQuarter) {
  const BounceCase& c = GetParam();
  Ball b;
  b.ballX = c.x, b.ballY = c.y, b.ballDX = c.dx, b.ballDY = c.dy;
  // The number of edges hit, so a corner gives 2.
  EXPECT_EQ(b.bounce(), c.beeps);
  EXPECT_EQ(b.ballX, c.wantX);
  EXPECT_EQ(b.ballY, c.wantY);
  EXPECT_EQ(b.ballDX, c.wantDX);  // bit for bit: single precision throughout
  EXPECT_EQ(b.ballDY, c.wantDY);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, BounceTable,
    ::testing::Values(
        BounceCase{"right", 470, 100, 13.7f, 2, 450, 100, slowed(13.7f), 2, 1},
        BounceCase{"left", -5.5f, 100, -21.3f, 2, 5.5f, 100, slowed(-21.3f), 2, 1},
        BounceCase{"top", 50, -3, 1, -38.9f, 50, 3, 1, slowed(-38.9f), 1},
        BounceCase{"bottom", 50, 410.25f, 1, 30.1f, 50, 389.75f, 1, slowed(30.1f), 1},
        BounceCase{"corner", 471, 401, 9, 9, 449, 399, slowed(9), slowed(9), 2},
        BounceCase{"on the bounds", 460, 400, 3, 3, 460, 400, 3, 3, 0},
        BounceCase{"inside", 0, 0, 0, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Test names in GoogleTest may hold only letters, digits and underscores, and some of the
      // case names contain spaces.
      for (char& ch : n) if (ch == ' ') ch = '_';
      return n;
    });

TEST(Ball, TheFactorIsMinusPointEightThenSinglePointThree) {
  Ball b;
  b.ballX = 470, b.ballDX = 10;
  b.bounce();
  // -0.24 in single precision alone gives a different last bit for this speed.
  EXPECT_EQ(b.ballDX, float(10.0 * -0.8 * double(0.3f)));
  EXPECT_FLOAT_EQ(b.ballDX, -2.4f);
}

// The room is built from the host and the generator, so both must be declared before it.
struct RoomFixture : ::testing::Test {
  RecordingRoomHost host;
  Random random;
  PlayRoom room{host, random};

  void place(float x, float y, float dx, float dy) {
    room.ball.ballX = x, room.ball.ballY = y, room.ball.ballDX = dx, room.ball.ballDY = dy;
  }
};

TEST_F(RoomFixture, ATickBouncesThenMovesAndPlacesThePuck) {
  place(470, 100, 10, 0);
  // Row and column count from 1, so "0" and "0" is a man in no cell and the ball cannot be caught.
  room.ballTick("0", "0");
  EXPECT_EQ(host.beeps, 1);
  // The order shows in the result: 470 is first mirrored to 450, then moved by the new speed of
  // about -2.4. Moving first would mirror another position.
  EXPECT_EQ(room.ball.ballX, 450 + slowed(10));
  EXPECT_EQ(host.puckX, room.ball.ballX);
  EXPECT_EQ(room.puckLeft(), room.ball.ballX);
  EXPECT_EQ(room.puckTop(), 100);
}

// Slowing multiplies the speed, so a speed of 0 stays 0 whatever the number of bounces. Only a
// kick or another new draw gets the ball off its line.
TEST_F(RoomFixture, AZeroSpeedKeepsTheBallOnItsLineUntilTheKick) {
  place(10, 200, 25, 0);
  for (int i = 0; i < 200; ++i) {
    room.ballTick("0", "0");
    ASSERT_EQ(room.ball.ballY, 200) << "tick " << i;
  }
  // From 10 at 25 a tick the ball is past 460 after 19 ticks, so 200 are plenty for a bounce.
  EXPECT_GT(host.beeps, 0);  // it went on bouncing sideways
  room.kick();
  EXPECT_NE(room.ball.ballDY, 0);
}

TEST_F(RoomFixture, BallCellUsesNearestPixelHalvesToEven) {
  // 29.5 rounds to 30 and starts column 2, while 30.5 also rounds to 30. The right bound 460 still
  // lies in column 16.
  const struct { float x; int col; } cases[] = {{0, 1}, {29.4f, 1}, {28.5f, 1}, {29.5f, 2},
                                                 {30.5f, 2}, {59.5f, 3}, {450, 16}, {460, 16}};
  for (const auto& c : cases) {
    room.ball.ballX = c.x;
    EXPECT_EQ(room.ball.col(), c.col) << c.x;
  }
}

TEST_F(RoomFixture, CatchGivesNewSpeedsBeforeTheMoveAndChasesEverySecond) {
  place(95, 35, 0, 0);  // row 2, column 4
  // A second generator repeats the room's sequence, since default-built ones start alike. Two
  // declarations fix the order of the draws: sideways speed first, then downward.
  Random expected;
  const float dx = expected.next() * 39.0f, dy = expected.next() * 39.0f;
  room.ballTick("2", "4");
  EXPECT_EQ(room.ball.ballDX, dx);
  EXPECT_EQ(room.ball.ballDY, dy);
  EXPECT_EQ(room.ball.ballX, 95 + dx);  // left with its new speed in the same tick
  EXPECT_EQ(room.chase.state(), ChaseTimer::Every1s);
  EXPECT_EQ(host.intervals, std::vector<int>{1000});
}

TEST_F(RoomFixture, CatchHappensAgainWhileTheBallStaysInHisCell) {
  Random expected;
  for (int i = 0; i < 3; ++i) {
    // The position is put back before each tick, but the speeds are those of the last catch, so
    // each round has to draw new ones.
    place(90, 30, room.ball.ballDX, room.ball.ballDY);  // a speed small enough to stay in his cell
    room.ballTick("2", "4");
    EXPECT_EQ(room.ball.ballDX, expected.next() * 39.0f) << "catch " << i;
    EXPECT_EQ(room.ball.ballDY, expected.next() * 39.0f) << "catch " << i;
  }
  // The interval is set again at each catch, though the chase already runs every second.
  EXPECT_EQ(host.intervals, (std::vector<int>{1000, 1000, 1000}));
}

// Text that is no number reads as 0. Cells start at 1, so it matches no ball position, not even
// the first cell.
TEST_F(RoomFixture, NoCatchWhileTheManReadsAsNothing) {
  place(5, 5, 0, 0);  // row 1, column 1; the boxes say "Text1"/"Text2" before the first tick
  room.ballTick("Text1", "Text2");
  EXPECT_TRUE(host.intervals.empty());
  EXPECT_EQ(room.ball.ballDX, 0);
}

TEST_F(RoomFixture, KickAndWindowClickDrawNewSpeedsInOrder) {
  Random expected;
  room.kick();
  EXPECT_EQ(room.ball.ballDX, expected.next() * 39.0f);
  EXPECT_EQ(room.ball.ballDY, expected.next() * 39.0f);
  room.windowClick();
  EXPECT_EQ(room.ball.ballDX, expected.next() * 39.0f);
  EXPECT_EQ(room.ball.ballDY, expected.next() * 39.0f);
  // A kick starts the chase every two seconds. A click on the window draws new speeds too but
  // stops the chase, which is reported as interval 0.
  EXPECT_EQ(host.intervals, (std::vector<int>{2000, 0}));
}

// The chase timer: every event from every state.
struct ChaseCase {
  ChaseTimer::State from;
  const char* event;
  ChaseTimer::State to;
};

// RoomFixture is already a test class, so only the parameter interface is added. TestWithParam
// would bring in a second test base.
class ChaseTable : public RoomFixture, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(ChaseTable, EventsMoveTheChase) {
  const ChaseCase& c = GetParam();
  // Turns an event's name into the call that causes it. For a catch the ball is put at 5, 5, which
  // is row 1, column 1, and the man is named in the same cell.
  auto run = [&](const std::string& e) {
    if (e == "kick") room.kick();
    else if (e == "catch") { place(5, 5, 0, 0); room.ballTick("1", "1"); }
    else if (e == "stop") room.stopChase();
    else if (e == "window click") room.windowClick();
  };
  // Brings the room into the starting state through real events. A kick is used even for the two
  // second state a new room starts in.
  run(c.from == ChaseTimer::Every2s ? "kick" : c.from == ChaseTimer::Every1s ? "catch" : "stop");
  ASSERT_EQ(room.chase.state(), c.from);
  run(c.event);
  EXPECT_EQ(room.chase.state(), c.to);
  // The host is told after each event, even when the state stays the same, so the last interval
  // recorded belongs to the event under test.
  EXPECT_EQ(host.intervals.back(), ChaseTimer::interval(c.to));
}

using S = ChaseTimer::State;
// The cases include events that leave the state as it is, such as a kick while already chasing
// every two seconds.
INSTANTIATE_TEST_SUITE_P(
    States, ChaseTable,
    ::testing::Values(ChaseCase{S::Every2s, "catch", S::Every1s}, ChaseCase{S::Every2s, "stop", S::Stopped},
                      ChaseCase{S::Every2s, "window click", S::Stopped}, ChaseCase{S::Every2s, "kick", S::Every2s},
                      ChaseCase{S::Every1s, "kick", S::Every2s}, ChaseCase{S::Every1s, "stop", S::Stopped},
                      ChaseCase{S::Every1s, "catch", S::Every1s}, ChaseCase{S::Stopped, "kick", S::Every2s},
                      ChaseCase{S::Stopped, "catch", S::Every1s}, ChaseCase{S::Stopped, "stop", S::Stopped}));

TEST(ChaseTimer, StartsChasingEveryTwoSeconds) {
  EXPECT_EQ(ChaseTimer().interval(), 2000);
}

}  // namespace
