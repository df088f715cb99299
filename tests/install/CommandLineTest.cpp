// Both programs answer --help and --version and refuse what they do not know, before any window.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

namespace {

struct Case {
  const char* program;
  QStringList args;
  int status;
  const char* out;  // a pattern the standard output matches
  const char* err;  // a pattern the standard error matches
};

TEST(CommandLine, HelpVersionAndRefusals) {
  const Case cases[] = {
      {"Tavimo", {"--help"}, 0, R"(^Usage: \S*Tavimo \[options\]\n.*--home <DIR>.*TAVIMO_HOME)", "^$"},
      {"Tavimo", {"-h"}, 0, "^Usage: ", "^$"},
      {"Tavimo", {"--version"}, 0, R"(^Tavimo \d+\.\d+\.\d+\n$)", "^$"},
      {"Tavimo", {"--home", "/tmp", "--bogus"}, 2, "^$", "Unknown option 'bogus'.*Tavimo --help"},
      {"Tavimo", {"stray"}, 2, "^$", "Unexpected argument 'stray'"},
      {"Tavimo", {"--home"}, 2, "^$", "Missing value after '--home'"},
      {"Selvara", {"--help"}, 0, R"(^Usage: \S*Selvara \[options\]\n.*--home <DIR>)", "^$"},
      {"Selvara", {"-v"}, 0, R"(^Selvara \d+\.\d+\.\d+\n$)", "^$"},
      {"Selvara", {"--frobnicate"}, 2, "^$", "Unknown option 'frobnicate'.*Selvara --help"},
  };
  for (const Case& c : cases) {
    const QString what = QString(c.program) + " " + c.args.join(' ');
    QProcess p;
    p.start(QStringLiteral(TAVIMO_BIN_DIR "/") + c.program, c.args);
    ASSERT_TRUE(p.waitForFinished(60000)) << qPrintable(what);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Qt may warn about the run-time folder; only our own lines count.
    QString err = QString::fromUtf8(p.readAllStandardError());
    err.remove(QRegularExpression("^QStandardPaths:[^\n]*\n", QRegularExpression::MultilineOption));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << qPrintable(what);
    EXPECT_EQ(p.exitCode(), c.status) << qPrintable(what) << qPrintable(err);
    const auto dotAll = QRegularExpression::DotMatchesEverythingOption;
    EXPECT_TRUE(QRegularExpression(c.out, dotAll).match(out).hasMatch()) << qPrintable(what + ": " + out);
    EXPECT_TRUE(QRegularExpression(c.err, dotAll).match(err).hasMatch()) << qPrintable(what + ": " + err);
  }
}

}  // namespace
