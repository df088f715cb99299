// Selvara's start: from the beginning of main() to the board's first loadFinished (goal: under
// 1 s), then the memory of all its processes, the browser engine's helpers included (goal:
// under 400 MB). Runs the launcher as shipped, with its own board, in a temporary folder.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>
#include <unistd.h>

#include "launcher/Form2.h"
#include "launcher/Selvara.h"
#include "launcher/WebEngineSetup.h"

using namespace tavimo::launcher;
using namespace tavimo::platform;

namespace {

// The value of a "Name:   1234 kB" line of a /proc file, in kB.
long procField(const QString& path, const QByteArray& name) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(name + ":")) return line.mid(name.size() + 1).trimmed().split(' ').first().toLong();
  return 0;
}

// This process and all its descendants.
QList<int> processTree() {
  QHash<int, int> parent;
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
    bool ok = false;
    const int pid = entry.toInt(&ok);
    if (!ok) continue;
    QFile stat("/proc/" + entry + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray s = stat.readAll();
    const QList<QByteArray> after = s.mid(s.lastIndexOf(')') + 2).split(' ');
    if (after.size() > 1) parent.insert(pid, after[1].toInt());
  }
  QList<int> tree{int(getpid())};
  for (qsizetype i = 0; i < tree.size(); ++i)
    for (auto it = parent.cbegin(); it != parent.cend(); ++it)
      if (it.value() == tree[i]) tree.append(it.key());
  return tree;
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  prepareWebEngine();
  QApplication app(argc, argv);

  QTemporaryDir home;
  QFile::copy(TAVIMO_BIN_DIR "/selvara.ini", home.filePath("selvara.ini"));
  Selvara selvara({"Selvara", "--home", home.path().toStdString()});
  selvara.start();

  QEventLoop loop;
  bool loaded = false;
  QObject::connect(selvara.window().WebBrowser1, &QWebEngineView::loadFinished, &loop,
                   [&](bool ok) { loaded = ok; loop.quit(); });
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();
  const qint64 startMs = sinceStart.elapsed();
  if (!loaded) {
    std::printf("the board did not load\n");
    return 1;
  }
  std::printf("start to the board's first loadFinished: %6lld ms   (goal: under 1000 ms)\n", startMs);

  // Let the page settle, then measure every process.
  QTimer::singleShot(1500, &loop, &QEventLoop::quit);
  loop.exec();
  long rss = 0, pss = 0;
  const QList<int> tree = processTree();
  for (int pid : tree) {
    rss += procField(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS");
    pss += procField(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss");
  }
  std::printf("memory of its %lld processes: PSS %6.1f MB, RSS sum %6.1f MB   (goal: under 400 MB)\n",
              static_cast<long long>(tree.size()), pss / 1024.0, rss / 1024.0);
  return 0;
}
