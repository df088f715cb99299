// The program as a parent installs it: `cmake --install` into a temporary prefix, started by a
// user who is not root, with a fresh home folder, on the test display. The child's records and
// designs land in the child's folder and the prefix stays exactly as it was installed.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "game/LevelFile.h"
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

// The visible windows of a process whose title matches, waited for up to a timeout.
QStringList windows(qint64 pid, const QString& title, int timeoutMs = 0) {
  QStringList ids;
  QTest::qWaitFor([&] {
    ids = xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", title})
              .split('\n', Qt::SkipEmptyParts);
    ids.removeDuplicates();
    return !ids.isEmpty();
  }, timeoutMs);
  return ids;
}

// Every entry below a folder with its kind, permissions and content.
QStringList snapshot(const QString& root) {
  QStringList out;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    QString line = info.filePath().mid(root.size()) + QString(" %1").arg(int(info.permissions()), 0, 16);
    if (info.isSymLink()) {
      line += " -> " + info.symLinkTarget();
    } else if (info.isFile()) {
      QFile f(info.filePath());
      f.open(QIODevice::ReadOnly);
      line += " " + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    }
    out << line;
  }
  out.sort();
  return out;
}

struct InstalledProgram : ::testing::Test {
  static inline QTemporaryDir* work = nullptr;
  static inline QStringList installed;
  static inline uid_t uid = 0;  // the user who plays; not root

  static void SetUpTestSuite() {
    work = new QTemporaryDir;
    chmod(work->path().toLocal8Bit(), 0755);  // the player must reach the prefix
    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DESTDIR", work->filePath("dest"));
    install.setProcessEnvironment(env);
    install.start(TAVIMO_CMAKE, {"--install", TAVIMO_BUILD_DIR, "--prefix", "/usr/local"});
    if (!install.waitForFinished(120000) || install.exitCode() != 0)
      FAIL() << "cmake --install failed: " << install.readAllStandardError().toStdString();
    installed = snapshot(prefix());
    uid = geteuid();
    if (uid == 0) {
      // A throwaway user nobody else has: the session itself runs as root.
      for (uid = 61000; getpwuid(uid); ++uid) {
      }
    }
  }
  static void TearDownTestSuite() {
    delete work;
    work = nullptr;
  }
  static QString prefix() { return work->filePath("dest/usr/local"); }

  QTemporaryDir mine;  // the player's home and folders, owned by the player
  QProcess tavimo;

  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("xdotool").isEmpty())
      GTEST_SKIP() << "needs the test display (scripts/with-test-env) and xdotool";
    ASSERT_FALSE(installed.isEmpty());
    chmod(mine.path().toLocal8Bit(), 0755);
    ASSERT_EQ(chown(mine.path().toLocal8Bit(), uid, uid), 0);
  }
  void TearDown() override {
    if (tavimo.state() != QProcess::NotRunning) {
      tavimo.kill();
      tavimo.waitForFinished();
    }
    if (!installed.isEmpty()) EXPECT_EQ(snapshot(prefix()), installed) << "the prefix changed";
  }

  QString folder(const QString& name) {
    const QString path = mine.filePath(name);
    QDir().mkpath(path);
    EXPECT_EQ(chown(path.toLocal8Bit(), uid, uid), 0);
    return path;
  }

  // Starts the installed Tavimo as the player, with a fresh home and nothing else of ours.
  void start(const QStringList& args) {
    QProcessEnvironment env;
    env.insert("HOME", folder("home"));
    env.insert("PATH", "/usr/bin:/bin");
    env.insert("DISPLAY", qEnvironmentVariable("DISPLAY"));
    env.insert("PULSE_SERVER", "unix:/nonexistent");
    env.insert("TAVIMO_TEST_AUDIO", "0");
    env.insert("QT_SCALE_FACTOR", "1");  // the clicks below are in pixels at 100 %
    // A sanitizer build's settings (make test-sanitize) go along: its suppressions above all.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "QT_QPA_OFFSCREEN_NO_GLX"})
      if (qEnvironmentVariableIsSet(name)) env.insert(name, qEnvironmentVariable(name));
    tavimo.setProcessEnvironment(env);
    QStringList command = {prefix() + "/bin/Tavimo"};
    if (geteuid() == 0)
      command = QStringList{"--reuid=" + QString::number(uid), "--regid=" + QString::number(uid), "--clear-groups",
                            "--"} + command;
    tavimo.start(geteuid() == 0 ? "setpriv" : command.takeFirst(), command + args);
    ASSERT_TRUE(tavimo.waitForStarted());
  }

  // Waits for the end; events are handled meanwhile, so it may have come already.
  bool ended() {
    return QTest::qWaitFor([&] { return tavimo.state() == QProcess::NotRunning; }, 20000);
  }

  void key(const QString& window, const QString& keys) {
    xdotool({"windowfocus", "--sync", window});
    for (const QString& k : keys.split(' ')) {
      xdotool({"key", k});
      QTest::qWait(100);
    }
  }
  void click(const QString& window, int x, int y) {
    xdotool({"mousemove", "--window", window, QString::number(x), QString::number(y), "click", "1"});
    QTest::qWait(150);
  }
  // The windows besides these that show now (titles in Chinese are not matched reliably).
  QStringList others(const QStringList& known) {
    QStringList more;
    QTest::qWaitFor([&] {
      more = windows(tavimo.processId(), ".");
      for (const QString& k : known) more.removeAll(k);
      return !more.isEmpty();
    }, 10000);
    return more;
  }
  // Answers the message box that shows now.
  void answerMessage() {
    const QStringList box = windows(tavimo.processId(), "^Tavimo$", 10000);
    ASSERT_FALSE(box.isEmpty()) << "no message box";
    QTest::qWait(300);  // until it takes the keyboard
    key(box.first(), "Return");
  }

  // Level 1 with no message; the level solved and its record kept; a level designed, saved as
  // the next free number and played; closed. All of it in the child's folder.
  void playInto(const QString& childFolder) {
    // Generous: the sanitizer build of the installed program starts slowly on a busy 2-core machine.
    const QStringList main = windows(tavimo.processId(), "^1$", 90000);
    ASSERT_EQ(main.size(), 1) << "no window showing level 1";
    QTest::qWait(500);
    EXPECT_EQ(windows(tavimo.processId(), ".").size(), 1) << "a message showed at start";
    const QString window = main.first();

    key(window, "Left Left Left");
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadIni("box", "box1", "", (childFolder + "/box.ini").toStdString()) == "3"; }, 10000))
        << "no record in " << childFolder.toStdString();
    answerMessage();

    key(window, "ctrl+n");
    const QStringList designer = others(main);
    ASSERT_EQ(designer.size(), 1) << "no designer";
    click(designer.first(), 511, 143);  // the man in the palette
    click(designer.first(), 47, 45);    // onto row 2, column 2
    click(designer.first(), 532, 316);  // 保存设计
    // The next number after the hundred shipped levels, spelled as the designer spells it.
    const QString design = childFolder + "/bbk/box101.bbk";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(design); }, 10000)) << design.toStdString();
    answerMessage();
    click(designer.first(), 532, 388);  // 退出
    EXPECT_EQ(readLevelFile(design.toStdString()).status, LevelReadStatus::Ok);

    key(window, "F4");
    const QStringList ask = others(main);
    ASSERT_EQ(ask.size(), 1) << "no question";
    key(ask.first(), "ctrl+a 1 0 1 Return");
    EXPECT_FALSE(windows(tavimo.processId(), "^101", 10000).isEmpty()) << "the design did not load";

    key(window, "ctrl+x");
    ASSERT_TRUE(ended());
    EXPECT_EQ(tavimo.exitCode(), 0);
    EXPECT_EQ(ReadIni("score", "lastscore", "", (childFolder + "/box.ini").toStdString()), "101");
  }
};

TEST_F(InstalledProgram, KeepsTheChildsRecordsAndDesignsInTheDataHomeFolder) {
  start({});
  playInto(mine.filePath("home/.local/share/tavimo"));
}

TEST_F(InstalledProgram, KeepsThemInTheFolderNamedByHome) {
  const QString kid = folder("kid");
  start({"--home", kid});
  playInto(kid);
  EXPECT_FALSE(QFile::exists(mine.filePath("home/.local/share/tavimo")));
}

TEST_F(InstalledProgram, SaysSoWhenTheChildsFolderCannotBeMade) {
  start({"--home", "/proc/tavimo-kid"});
  answerMessage();
  ASSERT_TRUE(ended());
  EXPECT_EQ(tavimo.exitCode(), 1);
  EXPECT_NE(QString::fromUtf8(tavimo.readAllStandardError()).indexOf("无法建立文件夹 /proc/tavimo-kid"), -1);
}

}  // namespace

namespace {

TEST_F(InstalledProgram, MenuEntriesIconsAndAppStreamDataPassTheDesktopTools) {
  const QString share = prefix() + "/share";
  const std::pair<QString, QStringList> checks[] = {
      {"desktop-file-validate",
       {share + "/applications/org.tavimo.Tavimo.desktop", share + "/applications/org.tavimo.Selvara.desktop"}},
      {"appstreamcli", {"validate", "--no-net", share + "/metainfo/org.tavimo.Tavimo.metainfo.xml"}},
  };
  for (const auto& [tool, args] : checks) {
    QProcess p;
    p.start(tool, args);
    ASSERT_TRUE(p.waitForFinished(60000)) << tool.toStdString() << " did not run";
    EXPECT_EQ(p.exitCode(), 0) << tool.toStdString() << ": " << p.readAllStandardOutput().toStdString()
                               << p.readAllStandardError().toStdString();
  }
  EXPECT_TRUE(QFileInfo(prefix() + "/libexec/tavimo/speech-worker").isExecutable());
  for (const char* icon : {"tavimo", "selvara"}) {
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
      const QImage image(share + QString("/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(icon));
      EXPECT_EQ(image.size(), QSize(size, size)) << icon << " " << size;
    }
    EXPECT_TRUE(QFile::exists(share + QString("/icons/hicolor/scalable/apps/%1.svg").arg(icon))) << icon;
    EXPECT_TRUE(QFile::exists(prefix() + QString("/share/man/man6/%1.6.gz").arg(icon[0] == 't' ? "Tavimo" : "Selvara")));
  }
}

}  // namespace
