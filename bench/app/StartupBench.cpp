// Start-up of Tavimo against a bare Qt window (process start to first painted board), and the
// resident memory of Tavimo idle on level 1 against the bare window's.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <xcb/xcb.h>

#include "game/LevelFile.h"
#include "game/LevelText.h"

using namespace tavimo::game;

namespace {

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The bare window runs at the same scale factor as Tavimo's zoom.
QProcessEnvironment environment(bool probe, int zoom) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (probe) env.insert("TAVIMO_FIRST_PAINT_PROBE", "1");
  if (!env.contains("DISPLAY")) env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("PULSE_SERVER", env.value("PULSE_SERVER", "unix:/nonexistent"));
  if (zoom != 100) env.insert("QT_SCALE_FACTOR", QString::number(zoom / 100.0));
  return env;
}

struct Program {
  QString path;
  QStringList args;
  int zoom;
};

// Milliseconds from starting the process to its first paint, or -1.
double firstPaintMs(const Program& program) {
  QProcess p;
  p.setProcessEnvironment(environment(true, program.zoom));
  const long long start = nowNs();
  p.start(program.path, program.args);
  if (!p.waitForFinished(5000)) {
    std::fprintf(stderr, "%s did not paint: %s\n", qPrintable(program.path),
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

// The median of a[i] / b[i] over the rounds where both painted: the two starts of one round
// meet the same load, which the medians of each alone do not cancel.
double pairedRatio(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] > 0 && b[i] > 0) r.push_back(a[i] / b[i]);
  return median(r);
}

long rssKb(qint64 pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Resident megabytes of the program after three idle seconds.
double idleMb(const Program& program) {
  QProcess p;
  p.setProcessEnvironment(environment(false, program.zoom));
  p.start(program.path, program.args);
  p.waitForStarted();
  QThread::sleep(3);
  const double mb = double(rssKb(p.processId())) / 1024.0;
  p.kill();
  p.waitForFinished();
  return mb;
}

QString homeWithZoom(const QTemporaryDir& dir, const QString& name, int zoom) {
  const QString home = dir.path() + "/" + name;
  QDir(home).mkpath("BBK");
  writeLevelFile((home + "/BBK/BOX1.bbk").toStdString(),
                 levelFromText("#######\n#@ $ .#\n#######\n").cells);
  QFile ini(home + "/box.ini");
  if (ini.open(QIODevice::WriteOnly)) ini.write(QByteArray("[view]\nzoom=") + QByteArray::number(zoom) + "\n");
  return home;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString bin = TAVIMO_BIN_DIR;
  const QString tavimo = bin + "/Tavimo";
  const QString bare = QCoreApplication::applicationDirPath() + "/yardsticks/bench_bare_window";

  // A desktop always has other clients on its display. Without one, a bare X server resets
  // whenever the last program leaves, and the next start waits for that instead of starting.
  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> display(
      qEnvironmentVariableIsSet("DISPLAY") ? xcb_connect(nullptr, nullptr) : nullptr, &xcb_disconnect);
  // The pointer rests in the screen's corner, outside every window measured: one that opens
  // under it gets an enter event and its round trips, which the others would not pay.
  if (display && !xcb_connection_has_error(display.get())) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(display.get())).data;
    xcb_warp_pointer(display.get(), XCB_NONE, screen->root, 0, 0, 0, 0,
                     static_cast<int16_t>(screen->width_in_pixels - 1),
                     static_cast<int16_t>(screen->height_in_pixels - 1));
    xcb_flush(display.get());
  }

  QTemporaryDir dir;
  const Program tavimo100{tavimo, {"--home", homeWithZoom(dir, "at100", 100)}, 100};
  const Program tavimo150{tavimo, {"--home", homeWithZoom(dir, "at150", 150)}, 150};
  const Program bare100{bare, {}, 100}, bare150{bare, {}, 150}, chinese100{bare, {"--chinese"}, 100};
  const std::vector<const Program*> order{&tavimo100, &bare100, &chinese100, &tavimo150, &bare150};

  // On a shared machine one start varies by a fifth; many rounds, each in its own order so that
  // no program always follows the same one, keep the medians steady.
  const int runs = 41;
  std::vector<std::vector<double>> times(order.size());
  for (const Program* p : order) firstPaintMs(*p);  // warm the file cache
  std::mt19937 shuffle(19);
  std::vector<size_t> round(order.size());
  for (size_t k = 0; k < round.size(); ++k) round[k] = k;
  for (int i = 0; i < runs; ++i) {
    std::shuffle(round.begin(), round.end(), shuffle);
    std::vector<double> got(order.size());
    for (size_t k : round) got[k] = firstPaintMs(*order[k]);
    for (size_t k = 0; k < order.size(); ++k) times[k].push_back(got[k]);
  }
  const double t100 = median(times[0]), b100 = median(times[1]), c100 = median(times[2]);
  const double t150 = median(times[3]), b150 = median(times[4]);
  const auto ratio = [](double a, double b) { return b > 0 ? a / b : -1.0; };
  std::printf("start to first paint (medians of %d interleaved rounds, the display kept open):\n", runs);
  std::printf("  at 100 %%: Tavimo %.1f ms, bare Qt window %.1f ms: %.2fx, round by round %.2fx (goal: at most 1.2x)\n",
              t100, b100, ratio(t100, b100), pairedRatio(times[0], times[1]));
  std::printf("  at 100 %%: bare Qt window with one Chinese menu and label %.1f ms: Tavimo %.2fx of it\n", c100,
              ratio(t100, c100));
  std::printf("  at 150 %% (the automatic zoom on a 1280 x 1024 screen): Tavimo %.1f ms, bare Qt window\n"
              "    at the same scale %.1f ms: %.2fx, round by round %.2fx (goal: at most 1.2x)\n",
              t150, b150, ratio(t150, b150), pairedRatio(times[3], times[4]));

  const double m100 = idleMb(tavimo100), mb = idleMb(bare100), m150 = idleMb(tavimo150);
  std::printf("resident memory idle (after 3 s, level 1): Tavimo at 100 %% %.1f MB (goal: at most 35 MB),\n"
              "  at 150 %% %.1f MB; the bare Qt window %.1f MB\n",
              m100, m150, mb);
  return 0;
}
