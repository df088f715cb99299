// `make package`: the Debian package holds what make install installs, under /usr, depends on
// run-time packages only, and lintian finds no error in it.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A status of -1 means the program did not finish in time or could not be started. In that case
// out is empty and err holds a message from run(), not the program's own error output.
struct Ran {
  int status;
  QString out, err;
};

// Blocks until the program ends, for at most five minutes by default, and only then reads both
// streams from QProcess's buffers. waitForFinished() also returns false for a program that never
// started, so a missing tool is reported like a timeout.
Ran run(const QString& program, const QStringList& args, int timeoutMs = 300000) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(timeoutMs)) return {-1, {}, program + " did not finish"};
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(Package, HoldsTheProgramUnderUsrAndDependsOnRunTimePackagesOnly) {
  QTemporaryDir out;
  // The package goes into a fresh temporary folder, so the count below sees only what this run
  // built.
  const Ran cpack = run("cpack", {"--config", TAVIMO_BUILD_DIR "/CPackConfig.cmake", "-B", out.path()});
  ASSERT_EQ(cpack.status, 0) << cpack.out.toStdString() << cpack.err.toStdString();
  const QStringList debs = QDir(out.path()).entryList({"tavimo_*.deb"}, QDir::Files);
  // Must be an ASSERT: first() below needs a non-empty list.
  ASSERT_EQ(debs.size(), 1) << debs.join(' ').toStdString();
  const QString deb = out.filePath(debs.first());

  const Ran list = run("dpkg-deb", {"--contents", deb});
  ASSERT_EQ(list.status, 0);
  QStringList files;
  // "-rw-r--r-- root/root 896 2026-12-21 12:00 ./usr/share/..."; names may hold spaces.
  const QRegularExpression entry(R"(^\S+\s+\S+\s+\d+\s+\S+\s+\S+\s+\.(/.*)$)");
  // Group 1 drops the leading dot, so "./usr/bin/Tavimo" becomes "/usr/bin/Tavimo". A line that
  // does not match adds an empty string, which then fails the "/usr/" check below instead of going
  // unnoticed.
  for (const QString& line : list.out.split('\n', Qt::SkipEmptyParts)) files << entry.match(line).captured(1);
  for (const char* wanted : {"/usr/bin/Tavimo", "/usr/bin/Selvara", "/usr/libexec/tavimo/speech-worker",
                             "/usr/share/tavimo/BBK/BOX1.bbk", "/usr/share/tavimo/sound/move.wav",
                             "/usr/share/tavimo/help/index.html", "/usr/share/tavimo/genmidi.txt",
                             "/usr/share/applications/org.tavimo.Tavimo.desktop",
                             "/usr/share/applications/org.tavimo.Selvara.desktop",
                             "/usr/share/metainfo/org.tavimo.Tavimo.metainfo.xml",
                             "/usr/share/icons/hicolor/512x512/apps/tavimo.png",
                             "/usr/share/icons/hicolor/scalable/apps/selvara.svg", "/usr/share/man/man6/Tavimo.6.gz",
                             "/usr/share/doc/tavimo/copyright", "/usr/share/doc/tavimo/changelog.gz"})
    EXPECT_TRUE(files.contains(wanted)) << wanted;
  for (const QString& f : files) {
    EXPECT_TRUE(f.startsWith("/usr/")) << f.toStdString();
    EXPECT_FALSE(f.startsWith("/usr/local") || f.contains("/include/") || f.endsWith(".a")) << f.toStdString();
  }

  const Ran depends = run("dpkg-deb", {"--field", deb, "Depends"});
  ASSERT_EQ(depends.status, 0);
  QStringList packages;
  // Flattens the field to bare names: "a (>= 1.2) | b, c" gives a, b and c. Alternatives count as
  // packages of their own, so the bans below apply to them too.
  for (const QString& alternatives : depends.out.trimmed().split(", "))
    for (const QString& p : alternatives.split(" | ")) packages << p.section(' ', 0, 0);
  for (const char* wanted : {"espeak-ng-data", "timgm6mb-soundfont", "fonts-wqy-zenhei", "fonts-liberation2", "qt6-translations-l10n",
                             "libqt6sql6-sqlite", "libqt6webenginecore6-bin", "libqt6widgets6", "libfluidsynth3",
                             "libasound2", "libpulse0", "libsndfile1", "libsoxr0",
                             "libespeak-ng1"})
    EXPECT_TRUE(packages.contains(wanted)) << wanted << " in " << depends.out.toStdString();
  for (const QString& p : packages) {
    EXPECT_FALSE(p.endsWith("-dev")) << p.toStdString();
    EXPECT_FALSE(p.contains(QRegularExpression("gtest|gmock|benchmark|xvfb|xdotool|lintian"))) << p.toStdString();
  }
  // A field the package lacks prints nothing to standard output, so the empty check covers both
  // absent and blank fields.
  for (const char* field : {"Maintainer", "Section", "Homepage", "Description"})
    EXPECT_FALSE(run("dpkg-deb", {"--field", deb, field}).out.trimmed().isEmpty()) << field;

  const Ran lintian = run("lintian", {deb});
  // With MultilineOption ^ matches at the start of each line; without it only the first line of
  // the report would be looked at. Warnings ("W: ") are let through.
  EXPECT_FALSE(lintian.out.contains(QRegularExpression("^E: ", QRegularExpression::MultilineOption)))
      << lintian.out.toStdString();
  // Without lintian the output is empty and the check above passes, so this line is what catches
  // it. Other exit codes are accepted, as the verdict comes from the "E: " lines.
  EXPECT_NE(lintian.status, -1) << "lintian did not finish";
}

}  // namespace
