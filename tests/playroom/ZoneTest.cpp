// The corner that opens the speech trainer, seen through the ball tick as the man moves.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "playroom/PlayRoom.h"

using namespace tavimo::platform;
using namespace tavimo::playroom;

namespace {

// Counts the openings and keeps the marker changes in order. Beeps, puck moves and chase intervals
// are dropped, so a case sees the effects of the corner alone.
struct Host : PlayRoomHost {
  int opens = 0;
  std::vector<bool> shape1;
  void beep() override {}
  void placePuck(float, float) override {}
  void setShape1Visible(bool v) override { shape1.push_back(v); }
  void openSpeechTrainer() override { ++opens; }
  void setChaseInterval(int) override {}
};

struct ZoneCase {
  const char* name;
  const char* walk;  // the man's row/column texts, tick by tick: "2,9 2,13 ..."
  int opens;
  // After the last tick: 444 where a visit to columns 1 to 9 has not been followed by the corner,
  // 0 otherwise.
  int16_t tts;
  bool shape1;
};

class ZoneTable : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneTable, ArmsOnTheLeftOpensOnceInTheCorner) {
  const ZoneCase& c = GetParam();
  Host host;
  Random random;
  PlayRoom room(host, random);
  room.ball.ballX = 200, room.ball.ballY = 300;  // far from the man: no catch
  std::istringstream walk(c.walk);
  for (std::string cell; walk >> cell;) {
    const auto comma = cell.find(',');
    // The two texts go in unparsed, so Text1,Text2 reaches the room as it stands.
    room.ballTick(cell.substr(0, comma), cell.substr(comma + 1));
    // Put back after each tick, so that the ball's flight cannot bring it near the man on a long
    // walk.
    room.ball.ballX = 200, room.ball.ballY = 300;
  }
  EXPECT_EQ(host.opens, c.opens);
  EXPECT_EQ(room.trigger.tts, c.tts);
  EXPECT_EQ(room.trigger.shape1Visible, c.shape1);
}

// The cases sit on the borders: columns up to 9 arm, 10 to 12 neither arm nor open, and rows 1 to
// 4 from column 13 on open if armed. In "2,9 2,13 2,12 2,9 2,13" the second 2,9 arms again, hence
// two openings. Names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Walks, ZoneTable,
    ::testing::Values(
        ZoneCase{"arming_in_column_9", "5,9", 0, 444, true},
        ZoneCase{"arming_in_column_1", "14,1", 0, 444, true},
        ZoneCase{"middle_columns_neither_arm_nor_trigger", "2,10 2,11 3,12", 0, 0, true},
        ZoneCase{"corner_without_arming_hides_the_marker_only", "2,14", 0, 0, false},
        ZoneCase{"walk_along_row_2_opens_once", "2,9 2,10 2,11 2,12 2,13 2,14 2,15 2,16", 1, 0, false},
        ZoneCase{"walking_about_on_the_right_does_not_open_again",
                 "2,9 2,13 2,14 5,14 3,12 1,16 4,13", 1, 0, false},
        ZoneCase{"back_on_the_left_rearms", "2,9 2,13 2,12 2,9 2,13", 2, 0, false},
        ZoneCase{"below_row_4_is_not_the_corner", "3,9 5,13 14,16", 0, 444, true},
        ZoneCase{"row_4_column_13_is_the_corner", "3,9 4,13", 1, 0, false},
        ZoneCase{"man_starting_in_the_corner", "Text1,Text2 Text1,Text2 2,15", 1, 0, false},
        ZoneCase{"marker_comes_back_when_he_returns_left", "2,9 2,13 7,3", 1, 444, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Zones, Shape1IsToldOnlyWhenItChanges) {
  Host host;
  Random random;
  PlayRoom room(host, random);
  room.ball.ballX = 200, room.ball.ballY = 300;
  for (const char* col : {"3", "3", "14", "14", "11", "2"}) {
    room.ballTick("1", col);
    room.ball.ballX = 200, room.ball.ballY = 300;
  }
  // The marker starts visible, so column 3 reports nothing; the first 14 hides it, the second is
  // silent.
  EXPECT_EQ(host.shape1, (std::vector<bool>{false, true}));
}

}  // namespace
