// The keyboard's rules, the song's lines and the piano's text files.
#include <gtest/gtest.h>

#include "RecordingMidiSystem.h"
#include "TempHome.h"
#include "piano/KeyLayout.h"
#include "piano/MidiOut.h"
#include "piano/Piano.h"
#include "piano/SongPlayer.h"
#include "piano/TextLines.h"

using namespace tavimo::piano;
using namespace tavimo::platform;

namespace {

// Members are built from top to bottom and each refers to those above it: system and dialogs write
// to log, midi sends through system, and piano plays through midi. Another order would hand out
// references to members not built yet.
struct PianoTest : ::testing::Test {
  PianoTest() {
    midi.OpenDevice(0);
    // Whatever opening the device sent is dropped, so that a test compares only the messages it
    // causes itself.
    system.sent.clear();
  }
  std::vector<std::string> log;
  RecordingMidiSystem system{log};
  LogDialogs dialogs{log};
  MidiOut midi{system, boxEach(dialogs)};
  Piano piano{midi};
};

// A strike sends the note off of the key before it, then its own note on at BaseNote + key.
// Nothing was struck before key 10, so the first note off goes to BaseNote itself, 36. A repeated
// key adds nothing: the ten calls give seven pairs.
TEST_F(PianoTest, SlidingAcrossSixKeysPlaysEachOnceAndStrikesTheKeyLeftAgain) {
  piano.BaseNote = 36;
  piano.Volume = 100;
  piano.MouseReleased = -1;
  for (int key : {10, 10, 11, 11, 12, 13, 14, 15, 15, 14})
    piano.PlayKey(key);
  EXPECT_EQ(system.sent, (std::vector<uint32_t>{
                             noteOff(36), noteOn(46, 100), noteOff(46), noteOn(47, 100),
                             noteOff(47), noteOn(48, 100), noteOff(48), noteOn(49, 100),
                             noteOff(49), noteOn(50, 100), noteOff(50), noteOn(51, 100),
                             noteOff(51), noteOn(50, 100)}));
  EXPECT_EQ(piano.soundingKey(), 14);
}

// Setting MouseReleased to -1 lets the key already sounding be struck once more. The strike uses
// the release up: in the test above it is set once, and the second 10 still sends nothing.
TEST_F(PianoTest, TheSameKeySoundsAgainOnlyAfterAReleaseWasSampled) {
  piano.BaseNote = 36;
  piano.Volume = 127;
  piano.PlayKey(5);
  piano.PlayKey(5);
  EXPECT_EQ(system.sent.size(), 2u);
  piano.MouseReleased = -1;
  piano.PlayKey(5);
  EXPECT_EQ(system.sent, (std::vector<uint32_t>{noteOff(36), noteOn(41, 127), noteOff(41),
                                                noteOn(41, 127)}));
}

// The note off is worked out from BaseNote at the time of the next strike. Key 4 was struck as 36
// + 4 = 40, but after the change its release goes out as 40 + 4 = 44.
TEST_F(PianoTest, APitchChangeMovesTheNextNoteOff) {
  piano.BaseNote = 36;
  piano.Volume = 90;
  piano.PlayKey(4);
  piano.BaseNote = 40;
  piano.PlayKey(6);
  EXPECT_EQ(system.sent, (std::vector<uint32_t>{noteOff(36), noteOn(40, 90), noteOff(44),
                                                noteOn(46, 90)}));
}

// 63 + 64 gives the highest MIDI note, 127. The velocities are 0 because Volume keeps its initial
// value here.
TEST_F(PianoTest, TheKeyboardEndsAreNotesZeroAndOneHundredTwentySeven) {
  piano.BaseNote = 63;
  piano.PlayKey(64);
  piano.BaseNote = 0;
  piano.PlayKey(0);
  EXPECT_EQ(system.sent, (std::vector<uint32_t>{noteOff(63), noteOn(127, 0), noteOff(64),
                                                noteOn(0, 0)}));
}

// The note offs cover notes 32 to 96 from the lowest up, whether or not a key was struck.
TEST_F(PianoTest, SilenceAllReleasesAllSixtyFiveKeys) {
  piano.BaseNote = 32;
  piano.PlayKey(3);
  system.sent.clear();
  piano.SilenceAll();
  ASSERT_EQ(system.sent.size(), 65u);
  for (int i = 0; i < 65; ++i) EXPECT_EQ(system.sent[size_t(i)], noteOff(32 + i));
  EXPECT_EQ(piano.soundingKey(), -1);
}

// The 65 keys are five octaves of 7 white and 5 black keys, then C to E: 35 + 3 white and 25 + 2
// black.
TEST(KeyLayout, ThirtyEightWhiteAndTwentySevenBlackKeysAtTheirPlaces) {
  int white = 0, black = 0;
  for (int i = 0; i < 65; ++i) (Piano::isBlack(i) ? black : white)++;
  EXPECT_EQ(white, 38);
  EXPECT_EQ(black, 27);
  EXPECT_FALSE(Piano::isBlack(0));
  EXPECT_FALSE(Piano::isBlack(64));  // an E
  // White keys stand 240 twips apart from x = 120, and a black key starts 180 after the white key
  // on its left. Key 6 follows the fourth white key: 120 + 720 + 180 = 1020.
  EXPECT_EQ(keylayout::keyTwips(0), QRect(120, 1380, 255, 1035));
  EXPECT_EQ(keylayout::keyTwips(1), QRect(300, 1380, 135, 615));
  EXPECT_EQ(keylayout::keyTwips(2), QRect(360, 1380, 255, 1035));
  EXPECT_EQ(keylayout::keyTwips(6), QRect(120 + 240 * 3 + 180, 1380, 135, 615));
  EXPECT_EQ(keylayout::keyTwips(64), QRect(120 + 240 * 37, 1380, 255, 1035));
}

// The argument must already be reduced to 0 to 11; anything outside gives an empty name instead of
// wrapping round.
TEST(NoteName, NamesThePitchClasses) {
  EXPECT_EQ(Piano::NoteName(0), "C");
  EXPECT_EQ(Piano::NoteName(13 % 12), "C#");
  EXPECT_EQ(Piano::NoteName(63 % 12), "D#");
  EXPECT_EQ(Piano::NoteName(11), "B");
  EXPECT_EQ(Piano::NoteName(12), "");
  EXPECT_EQ(Piano::NoteName(-1), "");
}

// Only the exact word "End" ends a song; other text counts as the number it starts with, or 0.
// Halves round to the even neighbour, so 3.5 gives 4 and 2.5 gives 2. 99 is still a strike, while
// 100 is a hold.
TEST(SongLine, ReadsLinesAsThePlayerDoes) {
  struct Case {
    const char* line;
    SongLine::Kind kind;
    int value;
  };
  const Case cases[] = {
      {"End", SongLine::End, 0},      {"  End  ", SongLine::End, 0},
      {"END", SongLine::Strike, 0},   {"end", SongLine::Strike, 0},
      {"", SongLine::Strike, 0},      {"12", SongLine::Strike, 12},
      {" -7 ", SongLine::Strike, -7}, {"3.5", SongLine::Strike, 4},
      {"2.5", SongLine::Strike, 2},   {"100", SongLine::Hold, 100},
      {"250x", SongLine::Hold, 250},  {"99", SongLine::Strike, 99},
      {"\tEnd", SongLine::Strike, 0},  // only spaces are trimmed
  };
  for (const Case& c : cases) {
    const SongLine l = parseSongLine(c.line);
    EXPECT_EQ(l.kind, c.kind) << c.line;
    if (c.kind != SongLine::End) {
      EXPECT_EQ(l.value, c.value) << c.line;
    }
  }
}

// A strike means two keys, value + 7 and value + 31, and those outside 0 to 64 are left out. The
// line -40 gives -33 and -9, so nothing is sent and key 11 is not released.
TEST_F(PianoTest, ASongLineOffTheKeyboardStrikesOnlyTheKeysOnIt) {
  TempHome home;
  home.writeFile("song.txt", "34\r\n-20\r\n-40\r\n");
  SongPlayer song;
  ASSERT_TRUE(song.open(home.path("song.txt")));
  piano.BaseNote = 0;
  piano.Volume = 1;
  EXPECT_TRUE(song.step(piano));  // keys 41 and 65: only 41
  EXPECT_TRUE(song.step(piano));  // keys -13 and 11: only 11
  EXPECT_TRUE(song.step(piano));  // both off the keyboard: a hold
  EXPECT_FALSE(song.step(piano)); // the file ends without "End": the song is over
  EXPECT_FALSE(song.playing());
  EXPECT_EQ(system.sent, (std::vector<uint32_t>{noteOff(0), noteOn(41, 1), noteOff(41),
                                                noteOn(11, 1)}));
}

// The bytes of b.txt are not valid UTF-8, which is what tells the two encodings apart. A line
// break at the end adds no empty line, and an empty file differs from a missing one, which gives
// no value.
TEST(TextLines, ReadsUtf8AndGb18030LinesKeepingEmptyOnes) {
  TempHome home;
  home.writeFile("a.txt", "钟琴\r\n\r\n  x \r\nlast");
  home.writeFile("b.txt", "\xd6\xd3\xc7\xd9\r\nB\r\n");  // "钟琴" in GB18030
  home.writeFile("c.txt", "");
  EXPECT_EQ(*readTextLines(home.path("a.txt")),
            (std::vector<std::string>{"钟琴", "", "  x ", "last"}));
  EXPECT_EQ(*readTextLines(home.path("b.txt")), (std::vector<std::string>{"钟琴", "B"}));
  EXPECT_TRUE(readTextLines(home.path("c.txt"))->empty());
  EXPECT_FALSE(readTextLines(home.path("missing.txt")).has_value());
}

TEST(ShippedFiles, HoldTheGeneralMidiNamesAndASongThatEnds) {
  const auto names = readTextLines(std::string(TAVIMO_SOURCE_DIR) + "/data/genmidi.txt");
  ASSERT_TRUE(names);
  // The position in the list is the program number, so there must be one name for each of 0 to
  // 127.
  ASSERT_EQ(names->size(), 128u);
  EXPECT_EQ((*names)[0], "大钢琴");
  EXPECT_EQ((*names)[9], "钟琴");
  const auto song = readTextLines(std::string(TAVIMO_SOURCE_DIR) + "/data/haap.txt");
  ASSERT_TRUE(song);
  ASSERT_FALSE(song->empty());
  EXPECT_EQ(parseSongLine(song->back()).kind, SongLine::End);
  for (size_t i = 0; i + 1 < song->size(); ++i) {
    const SongLine l = parseSongLine((*song)[i]);
    ASSERT_NE(l.kind, SongLine::End) << i;
    if (l.kind == SongLine::Strike) {
      // Within -7 to 33 both keys of a strike are on the keyboard: -7 gives keys 0 and 24, 33
      // gives 40 and 64.
      EXPECT_GE(l.value, -7) << i;
      EXPECT_LE(l.value, 33) << i;
    }
  }
}

}  // namespace
