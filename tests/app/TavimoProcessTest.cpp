// The real program on the test display: started, solved with the keyboard, and closed.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <csignal>
#include <QStandardPaths>
#include <QTest>

#include "TempHome.h"
#include "game/LevelFile.h"
#include "game/LevelText.h"
#include "game/Module1.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace {

QString xdotool(const QStringList& args) {
  QProcess p;
  p.start("xdotool", args);
  p.waitForFinished(15000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

struct TavimoProcessTest : ::testing::Test {
  TempHome home;
  QProcess tavimo;

  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("xdotool").isEmpty())
      GTEST_SKIP() << "needs the test display (scripts/with-test-env) and xdotool";
    std::filesystem::create_directories(home.path("BBK"));
    ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX1.bbk"),
                               levelFromText("########\n#@   $.#\n########\n").cells));
  }
  void TearDown() override {
    if (tavimo.state() != QProcess::NotRunning) {
      tavimo.kill();
      tavimo.waitForFinished();
    }
  }

  // The titles of the program's visible windows (xdotool's name patterns miss Chinese titles).
  QStringList windowNames() {
    return xdotool({"search", "--onlyvisible", "--pid", QString::number(tavimo.processId()),
                    "--name", "", "getwindowname", "%@"})
        .split('\n');
  }

  // Starts the program and returns its window id once the window shows level 1.
  QString start(bool soundOn) {
    home.writeFile("box.ini", std::string("[sound]\nsound=") + (soundOn ? "True" : "False") + "\n");
    tavimo.setProgram(QString(TAVIMO_BIN_DIR) + "/Tavimo");
    tavimo.setArguments({"--home", QString::fromStdString(home.path())});
    tavimo.start();
    EXPECT_TRUE(tavimo.waitForStarted());
    const QString id = xdotool({"search", "--sync", "--onlyvisible", "--pid",
                                QString::number(tavimo.processId()), "--name", "^1$"});
    EXPECT_FALSE(id.isEmpty()) << "no window titled 1";
    xdotool({"windowfocus", "--sync", id});
    QTest::qWait(300);
    return id;
  }
};

TEST_F(TavimoProcessTest, SolvedWithTheKeyboardRecordedAndSavedOnExit) {
  const QString id = start(true);
  ASSERT_FALSE(id.isEmpty());
  for (int i = 0; i < 4; ++i) {
    xdotool({"key", "Right"});
    QTest::qWait(100);
  }
  // The record is written before the praise box shows; Enter closes the box once it is there
  // (a key sent earlier goes to the main window, and the box then waits for ever).
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return ReadIni("box", "box1", "", home.path("box.ini")) == "4"; }, 5000))
      << home.readFile("box.ini");
  const auto boxShown = [&] {
    const QStringList names = windowNames();
    return std::any_of(names.begin(), names.end(),
                       [](const QString& n) { return !n.isEmpty() && n != "1"; });
  };
  ASSERT_TRUE(QTest::qWaitFor(boxShown, 10000)) << "no praise box";
  xdotool({"key", "Return"});
  QTest::qWait(300);

  xdotool({"windowfocus", "--sync", id});
  xdotool({"key", "ctrl+x"});
  ASSERT_TRUE(tavimo.waitForFinished(10000));
  // The next level comes from the program's own levels beneath the child's folder.
  EXPECT_EQ(ReadIni("score", "lastscore", "", home.path("box.ini")), "2");
}

const QString Notice = QString::fromUtf8("小提示");

TEST_F(TavimoProcessTest, AnUnexpectedEndLeavesAReportThatTheNextStartTellsOnce) {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizer takes over fatal signals itself; the report's path is tested in the plain build.
  GTEST_SKIP() << "not under AddressSanitizer";
#endif
  ASSERT_FALSE(start(false).isEmpty());
  ::kill(pid_t(tavimo.processId()), SIGSEGV);
  ASSERT_TRUE(tavimo.waitForFinished(10000));
  EXPECT_EQ(tavimo.exitStatus(), QProcess::CrashExit);
  const std::string report = home.readFile("Tavimo-crash-new.txt");
  EXPECT_NE(report.find("Tavimo stopped on SIGSEGV"), std::string::npos) << report;
  EXPECT_NE(report.find("Last log lines:"), std::string::npos) << report;

  // The next start says so in a friendly box, and the report stays where the box says.
  ASSERT_FALSE(start(false).isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return windowNames().contains(Notice); }, 10000))
      << "no box about the last end";
  EXPECT_EQ(home.readFile("Tavimo-crash.txt"), report);
  EXPECT_FALSE(std::filesystem::exists(home.path("Tavimo-crash-new.txt")));
  tavimo.kill();  // an end the program cannot see leaves no report
  ASSERT_TRUE(tavimo.waitForFinished(10000));

  // Told once: a third start opens no box.
  ASSERT_FALSE(start(false).isEmpty());
  QTest::qWait(500);
  EXPECT_FALSE(windowNames().contains(Notice));
}

}  // namespace
