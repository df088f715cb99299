// The levels command as a parent uses it: import a collection into the program folder, export
// levels as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "Commands.h"
#include "TempHome.h"
#include "game/LevelFile.h"
#include "game/LevelText.h"

using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::tools;

namespace {

// Runs the levels command in process and checks what a user would notice: the exit status, the
// text on both streams and the level files left behind. The run helper gathers status and text
// into one value, and cellsOf turns a drawn level into cells, so that file contents compare by
// board and not by notation. Each test starts with a temporary home folder of its own, where the
// levels lie as BBK/BOXn.bbk.
struct Outcome {
  int status;
  std::string out, err;
};

// String streams stand in for the console, so nothing is printed and both texts can be searched
// after the call.
Outcome run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = runLevelsCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// Levels 1 and 4 are good, 2 and 3 must be refused. The last one is run-length coded: 6# is six
// walls, - is floor and | ends a row.
const char* const Collection =
    "; Little one\n"
    "#####\n#@$.#\n#####\n"
    "\n"
    "; Too wide\n"
    "#################\n#@$.            #\n#################\n"
    "\n"
    "; Two men\n"
    "######\n#@$.@#\n######\n"
    "\n"
    "; Outcome length\n"
    "6#|#@-$.#|6#\n";

LevelCells cellsOf(const char* text) { return levelFromText(text).cells; }

}  // namespace

TEST(LevelsCommand, ImportsNumberedFromTheFirstAndNamesTheRefusedLevels) {
  TempHome home;
  home.writeFile("pack.txt", Collection);
  const Outcome r = run({"import", home.path("pack.txt"), "--first", "5", "--home", home.path()});
  // One refused level is enough for status 1, although the good levels are still written.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("level 2 (line 7, \"Too wide\") not imported: the level is 17 x 3, larger than the board's 16 x 14"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find("level 3 (line 12, \"Two men\") not imported: the level has more than one man"),
            std::string::npos) << r.err;
  EXPECT_NE(r.out.find("2 imported, 2 refused"), std::string::npos) << r.out;
  // The levels that came in are numbered without a gap, so the game plays them in a row.
  const LevelRead five = readLevelFile(home.path("BBK/BOX5.bbk")), six = readLevelFile(home.path("BBK/BOX6.bbk"));
  ASSERT_EQ(five.status, LevelReadStatus::Ok);
  ASSERT_EQ(six.status, LevelReadStatus::Ok);
  EXPECT_EQ(five.cells, cellsOf("#####\n#@$.#\n#####"));
  // The fourth level of the collection becomes BOX6, because refused levels use up no number.
  EXPECT_EQ(six.cells, cellsOf("######\n#@ $.#\n######"));
  EXPECT_FALSE(std::filesystem::exists(home.path("BBK/BOX7.bbk")));
}

TEST(LevelsCommand, ImportsAfterTheLastLevelAndNeverOverwritesUnasked) {
  TempHome home;
  const LevelCells mine = cellsOf("######\n#@$ .#\n######");
  std::filesystem::create_directories(home.path("BBK"));
  // The lower-case name is deliberate: the command must count box1.bbk as level 1 even where file
  // names are case-sensitive.
  ASSERT_TRUE(writeLevelFile(home.path("BBK/box1.bbk"), mine));
  ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX2.bbk"), mine));
  home.writeFile("two.txt", "#####\n#@$.#\n#####\n\n7#\n#@ $ .#\n7#\n");

  Outcome r = run({"import", home.path("two.txt"), "--home", home.path()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readLevelFile(home.path("BBK/BOX3.bbk")).cells, cellsOf("#####\n#@$.#\n#####"));
  EXPECT_EQ(readLevelFile(home.path("BBK/BOX4.bbk")).cells, cellsOf("#######\n#@ $ .#\n#######"));

  // Level 2 exists: nothing is written, not even level 1's free neighbour.
  std::filesystem::remove(home.path("BBK/BOX3.bbk"));
  // From 1, the two levels would take numbers 1 and 2, and both files exist. The free number 3
  // must not be used in their place.
  r = run({"import", home.path("two.txt"), "--first", "1", "--home", home.path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("already exists; choose another --first or add --overwrite"), std::string::npos) << r.err;
  EXPECT_EQ(readLevelFile(home.path("BBK/box1.bbk")).cells, mine);
  EXPECT_FALSE(std::filesystem::exists(home.path("BBK/BOX3.bbk")));

  r = run({"import", home.path("two.txt"), "--first", "1", "--overwrite", "--home", home.path()});
  EXPECT_EQ(r.status, 0) << r.err;
  // Reading back through the lower-case name shows that the existing file itself was replaced.
  EXPECT_EQ(readLevelFile(home.path("BBK/box1.bbk")).cells, cellsOf("#####\n#@$.#\n#####"));
}

TEST(LevelsCommand, ExportsLevelsThatImportAgainUnchanged) {
  TempHome home;
  home.writeFile("pack.txt", Collection);
  // The status is 1 here because of the two refusals, so the test looks at the count in the
  // output.
  ASSERT_NE(run({"import", home.path("pack.txt"), "--first", "1", "--home", home.path()}).out.find("2 imported"),
            std::string::npos);
  const Outcome e = run({"export", "--output", home.path("out.txt"), "--home", home.path()});
  EXPECT_EQ(e.status, 0) << e.err;
  // Export writes plain rows even for a level that came in run-length coded, with floor as - and a
  // blank line after each level.
  EXPECT_EQ(home.readFile("out.txt"), "; BOX1\n#####\n#@$.#\n#####\n\n; BOX2\n######\n#@-$.#\n######\n\n");

  TempHome other;
  other.writeFile("in.txt", home.readFile("out.txt"));
  EXPECT_EQ(run({"import", other.path("in.txt"), "--home", other.path()}).status, 0);
  // Compares raw bytes, which is stricter than comparing cells. With no --first, an empty home
  // starts at 1, hence the same names.
  for (const char* name : {"BBK/BOX1.bbk", "BBK/BOX2.bbk"}) EXPECT_EQ(other.readFile(name), home.readFile(name));
}

TEST(LevelsCommand, ExplainsWhatItCannotDo) {
  TempHome home;
  home.writeFile("short.bbk", std::string(100, '\0'));
  // Status 1 means the work could not be done, status 2 that the command line was wrong.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"export", home.path("short.bbk")}, 1, home.path("short.bbk") + " is not a level file (a level file holds 896 bytes)\n"},
      {{"export", home.path("none.bbk")}, 1, "cannot read " + home.path("none.bbk") + "\n"},
      {{"import", home.path("none.txt")}, 1, "cannot read " + home.path("none.txt") + "\n"},
      {{"import", home.path("short.bbk"), "--first", "x"}, 2, "--first needs a level number from 1\n"},
      {{"export", "--home=" + home.path()}, 1, "no levels in " + home.path("BBK") + "\n"},
      {{"import", home.path("short.bbk"), "--frist", "5"}, 2, "unknown option --frist\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    // Compares only the start of the text. Output shorter than expected still fails, as substr
    // then returns less than c.err.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);  // usage errors go on with the usage
  }
  const Outcome usage = run({"frobnicate"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("levels import COLLECTION.txt"), std::string::npos);
}
