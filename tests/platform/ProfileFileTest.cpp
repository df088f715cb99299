// The settings file against real files: case, defaults, the 254 cut, other lines kept, atomic writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "TempHome.h"
#include "game/Module1.h"
#include "platform/FileErrors.h"
#include "platform/ProfileFile.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace fs = std::filesystem;

namespace {

// The members build on each other in the order declared: the folder first, then the path in it,
// then the settings file on that path. Reordering them would use a member before it exists.
struct ProfileFileTest : ::testing::Test {
  TempHome home;
  std::string ini = home.path("box.ini");
  ProfileFile file{ini};
};

TEST_F(ProfileFileTest, ReadsWithoutRegardToCaseAndFallsBackToTheDefault) {
  EXPECT_EQ(file.read("box", "box1", "0"), "0");  // no file yet
  // Spaces around key and value are dropped, and so are the quotes around the 4.
  home.writeFile("box.ini", "[Box]\r\n  BOX1 =  17  \r\n[score]\r\nlastscore=\"4\"\r\n");
  EXPECT_EQ(file.read("bOx", "box1", "0"), "17");
  EXPECT_EQ(file.read("score", "LastScore", "1"), "4");
  EXPECT_EQ(file.read("box", "box2", "0"), "0");
  // The key exists in another section only, so the default must come back.
  EXPECT_EQ(file.read("sound", "box1", "x"), "x");
}

TEST_F(ProfileFileTest, ValuesAreCutTo254Characters) {
  const std::string longValue(300, 'a');
  ASSERT_TRUE(file.write("s", "k", longValue));
  EXPECT_EQ(file.read("s", "k", ""), std::string(254, 'a'));
  // The game's own reading function has the same limit as the class.
  EXPECT_EQ(ReadIni("s", "k", "", ini), std::string(254, 'a'));
  // Chinese text is cut by characters, never inside one.
  std::string han;
  for (int i = 0; i < 260; ++i) han += "关";
  ASSERT_TRUE(file.write("s", "han", han));
  // Each of these characters takes 3 bytes in UTF-8, so 254 of them are 762 bytes of the 780
  // written.
  EXPECT_EQ(file.read("s", "han", ""), han.substr(0, 254 * 3));
}

TEST_F(ProfileFileTest, WritesKeepEveryOtherLine) {
  const std::string original =
      "; written by hand\r\n[box]\r\nbox1=5\r\n\r\n[Score]\r\nLastScore=3 ; comment\r\n[other]\r\nx=y\r\n";
  home.writeFile("box.ini", original);
  // Section and key are found whatever their case, and the file's own spelling "LastScore" stays.
  // The rest of that line is replaced, including its trailing comment.
  ASSERT_TRUE(file.write("score", "lastscore", "8"));
  // A new key goes after the section's last filled line, so the blank line still separates it from
  // the next section.
  ASSERT_TRUE(file.write("box", "box2", "12"));
  // An unknown section is appended at the end, with the CRLF line ends the file already uses.
  ASSERT_TRUE(file.write("sound", "sound", "True"));
  EXPECT_EQ(home.readFile("box.ini"),
            "; written by hand\r\n[box]\r\nbox1=5\r\nbox2=12\r\n\r\n[Score]\r\nLastScore=8\r\n"
            "[other]\r\nx=y\r\n[sound]\r\nsound=True\r\n");
}

TEST_F(ProfileFileTest, ReadIniTrimsAsTheBufferDoes) {
  home.writeFile("box.ini", "[a]\nk=  v w  \n");
  EXPECT_EQ(ReadIni("a", "k", "d", ini), "v w");
  // The default is trimmed just like a value read from the file.
  EXPECT_EQ(ReadIni("a", "missing", "  dflt  ", ini), "dflt");
  EXPECT_EQ(ReadIni("a", "missing", "", ini), "");
}

TEST_F(ProfileFileTest, FailedWriteIsReportedAndLeavesTheFileWhole) {
  ASSERT_TRUE(file.write("score", "lastscore", "3"));
  const std::string before = home.readFile("box.ini");
  // Permission bits do not stop root, so the failure has to be provoked differently for that user.
  if (geteuid() == 0) {
    // Root writes into read-only folders; a folder where the file should be fails for everyone.
    ProfileFile blocked(home.path("dir.ini"));
    fs::create_directory(home.path("dir.ini"));
    const WriteResult r = blocked.write("a", "b", "c");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
  } else {
    // Without write permission on the folder no file can be created or renamed in it, while
    // box.ini stays readable.
    fs::permissions(home.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const WriteResult r = file.write("score", "lastscore", "4");
    // Permissions come back before the checks, so the folder can be changed again whatever their
    // outcome.
    fs::permissions(home.path(), fs::perms::owner_all);
    EXPECT_FALSE(r.ok);
  }
  EXPECT_EQ(home.readFile("box.ini"), before);
  // Anything else in the folder would be a temporary file left behind by the failed write.
  for (const auto& e : fs::directory_iterator(home.path()))
    EXPECT_TRUE(e.path().filename() == "box.ini" || e.path().filename() == "dir.ini") << e.path();
}

TEST_F(ProfileFileTest, WriteReplacesTheFileInOneStep) {
  ASSERT_TRUE(file.write("score", "lastscore", "3"));
  const auto inodeBefore = fs::status(ini).type();
  // A reader that opened the old file keeps seeing it whole: the new content arrives by rename.
  std::ifstream oldReader(ini);
  // The reader has the file open but has read nothing yet. Rewriting in place would show it the 4;
  // a rename leaves its open file untouched.
  ASSERT_TRUE(file.write("score", "lastscore", "4"));
  std::string line, all;
  while (std::getline(oldReader, line)) all += line + "\n";
  EXPECT_EQ(all, "[score]\nlastscore=3\n");
  EXPECT_EQ(file.read("score", "lastscore", ""), "4");
  EXPECT_EQ(fs::status(ini).type(), inodeBefore);
}

TEST_F(ProfileFileTest, RefusesWhatALineCannotHoldAndKeepsTheRest) {
  const std::string original = "[box]\nbox1=5\n[score]\nlastscore=3\n";
  home.writeFile("box.ini", original);
  struct Case { const char* section; const char* key; const char* value; };
  // Each case would read back as something else. A line break starts a new line, "a=b" would be
  // split at its first '=', a ']' ends the section name early, and blank names trim to nothing.
  // "[k" with "v]" would make the line "[k=v]", which looks like a section header.
  const Case refused[] = {
      {"box", "box1", "7\n[score]\nlastscore=99"}, {"box", "box1", "7\r"},
      {"box", "bo\nx1", "7"}, {"bo\rx", "box1", "7"}, {"box", "a=b", "7"},
      {"bo]x", "box1", "7"}, {"", "box1", "7"}, {"  ", "box1", "7"}, {"box", "", "7"},
      {"box", " ", "7"}, {"box", "[k", "v]"}, {"box", "; note", "7"},
  };
  for (const Case& c : refused) {
    const WriteResult r = file.write(c.section, c.key, c.value);
    EXPECT_FALSE(r.ok) << c.section << "|" << c.key << "|" << c.value;
    EXPECT_FALSE(r.error.empty());
  }
  // Compared once after the loop, so none of the refused writes may have changed a byte.
  EXPECT_EQ(home.readFile("box.ini"), original);
  // Brackets, '=' and ';' inside a value, a ']' in a key, and Chinese all stay as they were.
  const Case kept[] = {{"box", "box1", "a=b]c;d[e"}, {"box", "k]", "v"}, {"声音", "键", "值"}, {"box", "[k", "v"}};
  // "[k" is accepted here because "[k=v" has no closing bracket: key and value are judged together
  // as one line.
  for (const Case& c : kept) {
    ASSERT_TRUE(file.write(c.section, c.key, c.value)) << c.key;
    EXPECT_EQ(file.read(c.section, c.key, "?"), c.value) << c.key;
  }
  EXPECT_EQ(file.read("score", "lastscore", ""), "3");
}

TEST_F(ProfileFileTest, ALeadingByteOrderMarkIsNoPartOfTheFirstSection) {
  home.writeFile("box.ini", "\xEF\xBB\xBF[box]\r\nbox1=5\r\n[score]\r\nlastscore=3\r\n");
  EXPECT_EQ(file.read("box", "box1", "0"), "5");
  // If the mark counted as part of the header, [box] would not be found and a second [box] would
  // be appended.
  ASSERT_TRUE(file.write("box", "box1", "4"));
  ASSERT_TRUE(file.write("box", "box2", "9"));
  EXPECT_EQ(home.readFile("box.ini"), "\xEF\xBB\xBF[box]\r\nbox1=4\r\nbox2=9\r\n[score]\r\nlastscore=3\r\n");
}

TEST_F(ProfileFileTest, ASymbolicLinkIsWrittenThroughToItsTarget) {
  fs::create_directories(home.path("real"));
  home.writeFile("real/box.ini", "[score]\nlastscore=3\n");
  fs::create_symlink("real/box.ini", home.path("link.ini"));
  // Both links are relative, so each has to be resolved against the folder the link lies in. A
  // rename onto the link itself would replace it with a plain file, and the target would keep the
  // old value.
  fs::create_symlink("link.ini", ini);  // a link to a link
  ASSERT_TRUE(file.write("score", "lastscore", "8"));
  EXPECT_TRUE(fs::is_symlink(ini));
  EXPECT_TRUE(fs::is_symlink(home.path("link.ini")));
  EXPECT_EQ(home.readFile("real/box.ini"), "[score]\nlastscore=8\n");
  EXPECT_EQ(file.read("score", "lastscore", ""), "8");
  // The new content arrived by rename beside the target, leaving nothing else there.
  EXPECT_EQ(std::distance(fs::directory_iterator(home.path("real")), fs::directory_iterator()), 1);
  // A link whose target does not exist yet creates the target.
  fs::create_symlink("real/new.ini", home.path("dangling.ini"));
  ASSERT_TRUE(ProfileFile(home.path("dangling.ini")).write("a", "b", "c"));
  EXPECT_EQ(home.readFile("real/new.ini"), "[a]\nb=c\n");
  EXPECT_TRUE(fs::is_symlink(home.path("dangling.ini")));
}

TEST_F(ProfileFileTest, NamesUpToTheFolderLimitAreWrittenAtomically) {
  // 255 bytes is the usual limit for one file name on Linux. A temporary name made by adding a
  // suffix to the target's name would be too long there.
  for (size_t length : {248u, 249u, 255u}) {
    const std::string name = std::string(length, 'n');
    ASSERT_TRUE(writeFileAtomically(home.path(name), "x")) << length;
    EXPECT_EQ(home.readFile(name), "x");
  }
  // Three names were written, so a count of 3 also shows that no temporary file remains.
  EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), fs::directory_iterator()), 3);
}

TEST(FileErrors, CommonReasonsInChineseThenTheSystemsText) {
  const std::pair<int, std::string> cases[] = {
      {EACCES, "没有写入的权限"}, {EPERM, "没有写入的权限"}, {EROFS, "磁盘只能读"},
      {ENOSPC, "磁盘已满"},       {EDQUOT, "磁盘已满"},       {ENOENT, "找不到这个文件夹"},
      {ENOTDIR, "这不是一个文件夹"},
      {EISDIR, "这是一个文件夹"}, {EIO, "写入失败"}};
  // Searching backwards from position 0 can match only at the start, so the reason must come
  // first. The path and the system's own text may follow anywhere. EIO stands for the codes
  // without a special reason and gets the general one.
  for (const auto& [err, reason] : cases) {
    const std::string text = fileErrorText(err, "/x/box.ini");
    EXPECT_EQ(text.rfind(reason, 0), 0u) << text;
    EXPECT_NE(text.find("/x/box.ini"), std::string::npos) << text;
    EXPECT_NE(text.find(std::strerror(err)), std::string::npos) << text;
  }
}

TEST_F(ProfileFileTest, FailedWritesSayWhyInChinese) {
  fs::create_directory(home.path("dir.ini"));
  // A folder occupies the target's name.
  const WriteResult folder = ProfileFile(home.path("dir.ini")).write("a", "b", "c");
  EXPECT_EQ(folder.error.rfind("这是一个文件夹", 0), 0u) << folder.error;
  // Here the parent folder is missing. Writing does not create it but reports the failure.
  const WriteResult missing = ProfileFile(home.path("none/box.ini")).write("a", "b", "c");
  EXPECT_EQ(missing.error.rfind("找不到这个文件夹", 0), 0u) << missing.error;
}

}  // namespace
