// The settings file against real files: case, defaults, the 254 cut, other lines kept, atomic writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TempHome.h"
#include "game/Module1.h"
#include "platform/ProfileFile.h"

namespace fs = std::filesystem;

namespace {

struct ProfileFileTest : ::testing::Test {
  TempHome home;
  std::string ini = home.path("box.ini");
  ProfileFile file{ini};
};

TEST_F(ProfileFileTest, ReadsWithoutRegardToCaseAndFallsBackToTheDefault) {
  EXPECT_EQ(file.read("box", "box1", "0"), "0");  // no file yet
  home.writeFile("box.ini", "[Box]\r\n  BOX1 =  17  \r\n[score]\r\nlastscore=\"4\"\r\n");
  EXPECT_EQ(file.read("bOx", "box1", "0"), "17");
  EXPECT_EQ(file.read("score", "LastScore", "1"), "4");
  EXPECT_EQ(file.read("box", "box2", "0"), "0");
  EXPECT_EQ(file.read("sound", "box1", "x"), "x");
}

TEST_F(ProfileFileTest, ValuesAreCutTo254Characters) {
  const std::string longValue(300, 'a');
  ASSERT_TRUE(file.write("s", "k", longValue));
  EXPECT_EQ(file.read("s", "k", ""), std::string(254, 'a'));
  EXPECT_EQ(ReadIni("s", "k", "", ini), std::string(254, 'a'));
  // Chinese text is cut by characters, never inside one.
  std::string han;
  for (int i = 0; i < 260; ++i) han += "关";
  ASSERT_TRUE(file.write("s", "han", han));
  EXPECT_EQ(file.read("s", "han", ""), han.substr(0, 254 * 3));
}

TEST_F(ProfileFileTest, WritesKeepEveryOtherLine) {
  const std::string original =
      "; written by hand\r\n[box]\r\nbox1=5\r\n\r\n[Score]\r\nLastScore=3 ; comment\r\n[other]\r\nx=y\r\n";
  home.writeFile("box.ini", original);
  ASSERT_TRUE(file.write("score", "lastscore", "8"));
  ASSERT_TRUE(file.write("box", "box2", "12"));
  ASSERT_TRUE(file.write("sound", "sound", "True"));
  EXPECT_EQ(home.readFile("box.ini"),
            "; written by hand\r\n[box]\r\nbox1=5\r\nbox2=12\r\n\r\n[Score]\r\nLastScore=8\r\n"
            "[other]\r\nx=y\r\n[sound]\r\nsound=True\r\n");
}

TEST_F(ProfileFileTest, ReadIniTrimsAsTheBufferDoes) {
  home.writeFile("box.ini", "[a]\nk=  v w  \n");
  EXPECT_EQ(ReadIni("a", "k", "d", ini), "v w");
  EXPECT_EQ(ReadIni("a", "missing", "  dflt  ", ini), "dflt");
  EXPECT_EQ(ReadIni("a", "missing", "", ini), "");
}

TEST_F(ProfileFileTest, FailedWriteIsReportedAndLeavesTheFileWhole) {
  ASSERT_TRUE(file.write("score", "lastscore", "3"));
  const std::string before = home.readFile("box.ini");
  if (geteuid() == 0) {
    // Root writes into read-only folders; a folder where the file should be fails for everyone.
    ProfileFile blocked(home.path("dir.ini"));
    fs::create_directory(home.path("dir.ini"));
    const WriteResult r = blocked.write("a", "b", "c");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
  } else {
    fs::permissions(home.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const WriteResult r = file.write("score", "lastscore", "4");
    fs::permissions(home.path(), fs::perms::owner_all);
    EXPECT_FALSE(r.ok);
  }
  EXPECT_EQ(home.readFile("box.ini"), before);
  for (const auto& e : fs::directory_iterator(home.path()))
    EXPECT_TRUE(e.path().filename() == "box.ini" || e.path().filename() == "dir.ini") << e.path();
}

TEST_F(ProfileFileTest, WriteReplacesTheFileInOneStep) {
  ASSERT_TRUE(file.write("score", "lastscore", "3"));
  const auto inodeBefore = fs::status(ini).type();
  // A reader that opened the old file keeps seeing it whole: the new content arrives by rename.
  std::ifstream oldReader(ini);
  ASSERT_TRUE(file.write("score", "lastscore", "4"));
  std::string line, all;
  while (std::getline(oldReader, line)) all += line + "\n";
  EXPECT_EQ(all, "[score]\nlastscore=3\n");
  EXPECT_EQ(file.read("score", "lastscore", ""), "4");
  EXPECT_EQ(fs::status(ini).type(), inodeBefore);
}

}  // namespace
