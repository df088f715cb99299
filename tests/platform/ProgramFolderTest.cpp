/*
 * Resolves paths whose spelling may differ in case from the files on disk, first in a single
 * folder and then in two layers, where a child's own folder lies over shipped data. Reading takes
 * the child's file before the shipped one, while writing leads to the child's folder and copies a
 * shipped file there first. The last part checks how the two folders are chosen from the
 * executable's place, the arguments and the environment. Environment variables belong to the whole
 * process, so tests that set them must also undo it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "TempHome.h"
#include "platform/ProgramFolder.h"

using namespace tavimo::platform;

TEST(ProgramFolderTest, FindsEntriesWhateverTheirCase) {
  TempHome home;
  home.writeFile("bbk/Box12.BBK", "x");
  const ProgramFolder& f = home.folder();
  // Backslashes and slashes both separate folders, and a leading one means the program folder, not
  // the root of the disk.
  for (const char* spelling : {"\\BBK\\BOX12.bbk", "\\bbk\\box12.bbk", "/BBK/BOX12.BBK"}) {
    EXPECT_TRUE(f.exists(spelling)) << spelling;
    // The result carries the spelling found on disk, since a case-sensitive file system would not
    // open the one asked for.
    EXPECT_EQ(f.file(spelling), home.path("bbk/Box12.BBK"));
  }
  // A new file keeps the case given, inside the existing folder.
  EXPECT_EQ(f.file("\\BBK\\box101.bbk"), home.path("bbk/box101.bbk"));
  EXPECT_FALSE(f.exists("\\BBK\\BOX13.bbk"));
}

// The order is argument, then TAVIMO_HOME, then the executable's own folder. Both "--home x" and
// "--home=x" are accepted.
TEST(ProgramFolderTest, HomeArgumentWinsOverTheEnvironment) {
  setenv("TAVIMO_HOME", "/tmp/from-env", 1);
  EXPECT_EQ(ProgramFolder::fromArguments({"Tavimo", "--home", "/tmp/h"}).root(), "/tmp/h");
  EXPECT_EQ(ProgramFolder::fromArguments({"Tavimo", "--home=/tmp/h2"}).root(), "/tmp/h2");
  EXPECT_EQ(ProgramFolder::fromArguments({"Tavimo"}).root(), "/tmp/from-env");
  unsetenv("TAVIMO_HOME");
  EXPECT_EQ(ProgramFolder::fromArguments({"Tavimo"}).root(), ProgramFolder::executableFolder());
}

namespace {

namespace fs = std::filesystem;

// A child's folder (not made yet) on top of shipped data with levels, a settings file and a folder.
struct Layers : ::testing::Test {
  TempHome shipped, parent;
  fs::path child = fs::path(parent.path()) / "kid";
  // Must follow shipped and child, because it is built from both. Building it does not create the
  // child's folder; only some tests do that.
  ProgramFolder folder{child, shipped.path()};

  void SetUp() override {
    shipped.writeFile("BBK/BOX1.bbk", "shipped 1");
    shipped.writeFile("BBK/BOX2.bbk", "shipped 2");
    shipped.writeFile("selvara.ini", "[a]\nshipped=1\n");
    shipped.writeFile("help/index.html", "help");
  }
  // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
  // which the comparisons then report.
  static std::string content(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(Layers, ReadsTheChildsFileFirstThenTheShippedOneWhateverTheCase) {
  fs::create_directories(child / "bbk");
  std::ofstream(child / "bbk/box2.BBK") << "mine 2";
  EXPECT_EQ(folder.file("\\BBK\\BOX1.bbk"), shipped.path("BBK/BOX1.bbk"));
  // The shipped BOX2.bbk and the child's box2.BBK are the same entry when case is ignored, so the
  // child's hides the other.
  EXPECT_EQ(folder.file("\\bbk\\BOX2.bbk"), (child / "bbk/box2.BBK").string());
  EXPECT_EQ(folder.file("HELP/Index.html"), shipped.path("help/index.html"));
  EXPECT_TRUE(folder.exists("BBK/box1.bbk"));
  EXPECT_FALSE(folder.exists("BBK/BOX3.bbk"));
  // A new file goes to the child's folder, never to the shipped data.
  EXPECT_EQ(folder.file("BBK/BOX3.bbk"), (child / "bbk/BOX3.bbk").string());
  EXPECT_EQ(folder.file("box.ini"), (child / "box.ini").string());
  std::vector<std::string> names = folder.names("\\BBK");
  std::sort(names.begin(), names.end());
  // Each name appears once, in the child's spelling where both layers have it. Sorting comes first
  // because the order of the listing is not part of the check.
  EXPECT_EQ(names, (std::vector<std::string>{"BOX1.bbk", "box2.BBK"}));
}

TEST_F(Layers, WritesGoToTheChildsFolderAndLeaveTheShippedDataAlone) {
  // A shipped folder becomes one of the child's; a shipped file is copied before it changes.
  const fs::path level = folder.writable("\\BBK\\BOX3.bbk");
  EXPECT_EQ(level, child / "BBK/BOX3.bbk");
  EXPECT_TRUE(fs::is_directory(child / "BBK"));
  // The copy takes the spelling asked for, as the child has no such file yet. Later lookups in
  // another case still find it.
  const fs::path ini = folder.writable("SELVARA.INI");
  EXPECT_EQ(ini, child / "SELVARA.INI");
  EXPECT_EQ(content(ini), "[a]\nshipped=1\n");
  // Appending shows why the copy is needed: without it the file would hold only the new line and
  // hide the shipped settings.
  std::ofstream(ini, std::ios::app) << "changed=1\n";
  EXPECT_EQ(folder.file("selvara.ini"), ini.string());
  EXPECT_EQ(shipped.readFile("selvara.ini"), "[a]\nshipped=1\n");
  // A folder neither layer has stays missing, as it would in a single folder.
  EXPECT_EQ(folder.writable("texts/a.txt"), child / "texts/a.txt");
  EXPECT_FALSE(fs::exists(child / "texts"));
  // Still only the two levels from SetUp, so BOX3.bbk left no trace in the shipped folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(shipped.path("BBK")), fs::directory_iterator()), 2);
}

TEST_F(Layers, CreateMakesTheChildsFolderOrSaysWhyNot) {
  EXPECT_EQ(folder.create(), "");
  EXPECT_TRUE(fs::is_directory(child));
  // A folder that already exists counts as success, so create can be called again.
  EXPECT_EQ(folder.create(), "");
  parent.writeFile("file", "x");
  // An ordinary file stands in the middle of the path here, and at its end in the next check. Both
  // must fail.
  EXPECT_NE(ProgramFolder(parent.path("file/kid"), shipped.path()).create(), "");
  EXPECT_NE(ProgramFolder(parent.path("file"), shipped.path()).create(), "");
  // The reason in Chinese for the parent, the system's text after it.
  EXPECT_EQ(ProgramFolder(parent.path("file"), shipped.path()).create().rfind("这不是一个文件夹（", 0), 0u);
  EXPECT_EQ(ProgramFolder(parent.path("file/kid"), shipped.path()).create().rfind("这不是一个文件夹（", 0), 0u);
}

// Environment variables set for one test and put back afterwards.
struct Env {
  // The empty optional means the variable was not set, which is different from being set to an
  // empty text.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  void set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    // The old value is copied before setenv runs, because the pointer from getenv may not survive
    // the change.
    saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
  }
  ~Env() {
    // Undone from last to first. A variable set several times, as XDG_DATA_HOME is in the loop
    // below, has its earlier test values saved too, and only this order ends with the one from
    // before the test.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
      it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
  }
};

// Levels beside the executable make a program folder portable; otherwise the data comes from
// ../share/tavimo. A folder given with --home becomes the root, with the program's data as the
// layer under it.
TEST(ProgramFolderLocate, PortableOrInstalledByWhatLiesBesideTheExecutable) {
  TempHome t;
  t.writeFile("copy/BBK/BOX1.bbk", "x");
  t.writeFile("usr/share/tavimo/BBK/BOX1.bbk", "x");
  fs::create_directories(t.path("usr/bin"));
  const fs::path copy = t.path("copy"), bin = t.path("usr/bin"), share = t.path("usr/share/tavimo");
  Env env;
  env.set("TAVIMO_HOME", nullptr);
  // Keeps the default under .local/share inside the test's folder instead of the real home.
  env.set("HOME", t.path("home").c_str());
  struct Case {
    const char* what;
    fs::path exe;
    std::vector<std::string> args;
    std::string xdg;  // empty: unset
    fs::path root, shipped;
  } cases[] = {
      {"portable", copy, {"Tavimo"}, "", copy, {}},
      {"portable, a child's folder", copy, {"Tavimo", "--home", t.path("kid")}, "", t.path("kid"), copy},
      {"installed", bin, {"Tavimo"}, "", t.path("home/.local/share/tavimo"), share},
      {"installed, XDG_DATA_HOME", bin, {"Tavimo"}, t.path("xdg"), t.path("xdg/tavimo"), share},
      {"installed, a child's folder", bin, {"Tavimo", "--home=" + t.path("kid")}, t.path("xdg"),
       t.path("kid"), share},
      // A copy of the program folder that happens to sit in a bin folder stays portable.
      {"portable in bin", share.parent_path().parent_path() / "bin2", {"Tavimo"}, "",
       share.parent_path().parent_path() / "bin2", {}},
  };
  // usr/bin2 also has ../share/tavimo next to it, so this case shows that levels beside the
  // executable win. The lower case names must be recognised as well.
  t.writeFile("usr/bin2/bbk/box1.bbk", "x");
  for (const Case& c : cases) {
    env.set("XDG_DATA_HOME", c.xdg.empty() ? nullptr : c.xdg.c_str());
    const ProgramFolder f = ProgramFolder::locate(c.exe, c.args);
    EXPECT_EQ(f.root(), c.root) << c.what;
    // An empty path means a single layer, where the program folder itself is read and written.
    EXPECT_EQ(f.shipped(), c.shipped) << c.what;
  }
}

}  // namespace
