// Two real copies of the program: one per program folder, the second start brings the first
// to the front and ends; a copy on another folder runs beside them.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "TempHome.h"
#include "game/LevelFile.h"
#include "game/LevelText.h"
#include "game/Module1.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace {

// Starts real copies of the program on temporary folders and watches and steers their windows
// through xdotool. SetUp gives both folders a level and a box.ini with the sound off; start()
// launches a copy and windowOf() waits for its window, which must exist before focus can be moved.
// TearDown ends what still runs.
QString xdotool(const QStringList& args) {
  QProcess p;
  p.start("xdotool", args);
  // When the time runs out the output is normally empty, so callers take an empty string as "no
  // window found".
  p.waitForFinished(15000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

struct SingleCopyTest : ::testing::Test {
  TempHome home, other;
  // Held by pointer, so the references start() returns stay valid when the vector grows.
  std::vector<std::unique_ptr<QProcess>> copies;

  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("xdotool").isEmpty())
      GTEST_SKIP() << "needs the test display (scripts/with-test-env) and xdotool";
    for (TempHome* h : {&home, &other}) {
      std::filesystem::create_directories(h->path("BBK"));
      ASSERT_TRUE(writeLevelFile(h->path("BBK/BOX1.bbk"),
                                 levelFromText("########\n#@   $.#\n########\n").cells));
      h->writeFile("box.ini", "[sound]\nsound=False\n");
    }
  }
  // Runs before the temporary folders are destroyed, so no copy is left working in them.
  void TearDown() override {
    for (auto& p : copies)
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished();
      }
  }
  QProcess& start(TempHome& h) {
    copies.push_back(std::make_unique<QProcess>());
    QProcess& p = *copies.back();
    p.setProgram(QString(TAVIMO_BIN_DIR) + "/Tavimo");
    p.setArguments({"--home", QString::fromStdString(h.path())});
    p.start();
    EXPECT_TRUE(p.waitForStarted());
    return p;
  }
  // The copy's main window, once it shows level 1.
  static QString windowOf(const QProcess& p) {
    // The anchors in ^1$ accept the bare title of level 1 and no longer title that contains a 1.
    return xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(p.processId()),
                    "--name", "^1$"});
  }
};

TEST_F(SingleCopyTest, ASecondStartOnTheFolderBringsTheFirstForwardAndEnds) {
  QProcess& first = start(home);
  const QString firstWindow = windowOf(first);
  ASSERT_FALSE(firstWindow.isEmpty());
  QProcess& beside = start(other);
  const QString besideWindow = windowOf(beside);
  ASSERT_FALSE(besideWindow.isEmpty()) << "a copy on another folder runs beside the first";
  // The focus is moved away from the first copy, so its return below can only come from the second
  // start.
  xdotool({"windowfocus", "--sync", besideWindow});
  ASSERT_EQ(xdotool({"getwindowfocus"}), besideWindow);

  QProcess& second = start(home);
  // The second copy must end by itself; nothing here closes it.
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return xdotool({"getwindowfocus"}) == firstWindow; }, 5000))
      << "the running copy comes to the front";
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_EQ(beside.state(), QProcess::Running);

  // Once the first copy has ended, the folder takes a new one.
  xdotool({"windowfocus", "--sync", firstWindow});
  // The key goes to the window with the focus, so the first copy had to get it back before.
  xdotool({"key", "ctrl+x"});
  ASSERT_TRUE(first.waitForFinished(10000));
  // Leaving through the menu key saves the level, which shows the copy ended in the ordinary way.
  EXPECT_EQ(ReadIni("score", "lastscore", "", home.path("box.ini")), "1");
  QProcess& third = start(home);
  EXPECT_FALSE(windowOf(third).isEmpty());
}

}  // namespace
