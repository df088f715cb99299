#include <gtest/gtest.h>
#include <stdlib.h>

#include "TempHome.h"
#include "platform/ProgramFolder.h"

TEST(ProgramFolderTest, FindsEntriesWhateverTheirCase) {
  TempHome home;
  home.writeFile("bbk/Box12.BBK", "x");
  const ProgramFolder& f = home.folder();
  for (const char* spelling : {"\\BBK\\BOX12.bbk", "\\bbk\\box12.bbk", "/BBK/BOX12.BBK"}) {
    EXPECT_TRUE(f.exists(spelling)) << spelling;
    EXPECT_EQ(f.file(spelling), home.path("bbk/Box12.BBK"));
  }
  // A new file keeps the case given, inside the existing folder.
  EXPECT_EQ(f.file("\\BBK\\box101.bbk"), home.path("bbk/box101.bbk"));
  EXPECT_FALSE(f.exists("\\BBK\\BOX13.bbk"));
}

TEST(ProgramFolderTest, HomeArgumentWinsOverTheEnvironment) {
  setenv("TAVIMO_HOME", "/tmp/from-env", 1);
  EXPECT_EQ(ProgramFolder::fromArguments({"Tavimo", "--home", "/tmp/h"}).root(), "/tmp/h");
  EXPECT_EQ(ProgramFolder::fromArguments({"Tavimo", "--home=/tmp/h2"}).root(), "/tmp/h2");
  EXPECT_EQ(ProgramFolder::fromArguments({"Tavimo"}).root(), "/tmp/from-env");
  unsetenv("TAVIMO_HOME");
  EXPECT_EQ(ProgramFolder::fromArguments({"Tavimo"}).root(), ProgramFolder::executableFolder());
}
