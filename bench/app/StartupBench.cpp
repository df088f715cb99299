// Start-up of Tavimo against a bare Qt window (process start to first painted board), and the
// resident memory of Tavimo idle on level 1.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "game/LevelFile.h"
#include "game/LevelText.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace {

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

QProcessEnvironment environment(bool probe) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (probe) env.insert("TAVIMO_FIRST_PAINT_PROBE", "1");
  if (!env.contains("DISPLAY")) env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("PULSE_SERVER", env.value("PULSE_SERVER", "unix:/nonexistent"));
  return env;
}

// Milliseconds from starting the process to its first paint, or -1.
double firstPaintMs(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessEnvironment(environment(true));
  const long long start = nowNs();
  p.start(program, args);
  if (!p.waitForFinished(5000)) {
    std::fprintf(stderr, "%s did not paint: %s\n", qPrintable(program),
                 p.readAllStandardError().constData());
    p.kill();
    p.waitForFinished();
    return -1;
  }
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const int i = out.indexOf("first-paint ");
  if (i < 0) return -1;
  return double(out.mid(i + 12).trimmed().toLongLong() - start) / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

long rssKb(qint64 pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString bin = TAVIMO_BIN_DIR;
  const QString tavimo = bin + "/Tavimo";
  const QString bare = QCoreApplication::applicationDirPath() + "/yardsticks/bench_bare_window";

  QTemporaryDir home;
  QDir(home.path()).mkpath("BBK");
  writeLevelFile((home.path() + "/BBK/BOX1.bbk").toStdString(),
                 levelFromText("#######\n#@ $ .#\n#######\n").cells);
  const QStringList args{"--home", home.path()};

  const int runs = 9;
  std::vector<double> t, b, c;
  firstPaintMs(tavimo, args);  // warm the file cache
  firstPaintMs(bare, {});
  for (int i = 0; i < runs; ++i) {
    t.push_back(firstPaintMs(tavimo, args));
    b.push_back(firstPaintMs(bare, {}));
    c.push_back(firstPaintMs(bare, {"--chinese"}));
  }
  const double mt = median(t), mb = median(b), mc = median(c);
  std::printf("start to first paint (medians of %d): Tavimo %.1f ms, bare Qt window %.1f ms,\n"
              "  bare Qt window with one Chinese menu and label %.1f ms\n", runs, mt, mb, mc);
  std::printf("  ratio to the bare window %.2fx (goal: at most 1.2x)\n", mb > 0 ? mt / mb : -1.0);
  std::printf("  ratio to the bare window with Chinese text %.2fx (the font set-up is the difference)\n",
              mc > 0 ? mt / mc : -1.0);

  QProcess idle;
  idle.setProcessEnvironment(environment(false));
  idle.start(tavimo, args);
  idle.waitForStarted();
  QThread::sleep(3);
  std::printf("resident memory of Tavimo idle on level 1: %.1f MB (goal: at most 35 MB)\n",
              double(rssKb(idle.processId())) / 1024.0);
  idle.kill();
  idle.waitForFinished();
  return 0;
}
