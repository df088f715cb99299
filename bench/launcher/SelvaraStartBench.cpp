// Selvara's start against a bare browser view showing the same page: from starting the process
// to the board painted (the first frame of the browser, at or after the page's loadFinished, that
// shows the page), and the memory of all its processes, the engine's helpers included. Runs the
// launcher as shipped, with its own board, in a temporary program folder. As root, the same again
// as the user "nobody", where the engine sandboxes its page processes.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <unordered_set>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The value of a "Name:   1234 kB" line of a /proc file, in kB.
long procField(const QString& path, const QByteArray& name) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(name + ":")) return line.mid(name.size() + 1).trimmed().split(' ').first().toLong();
  return 0;
}

// A process and all its descendants.
QList<int> processTree(int root) {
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
  QList<int> tree{root};
  for (qsizetype i = 0; i < tree.size(); ++i)
    for (auto it = parent.cbegin(); it != parent.cend(); ++it)
      if (it.value() == tree[i]) tree.append(it.key());
  return tree;
}

// The resident pages of a group of processes, each counted once however many of them map it, in
// kB; -1 when the physical page numbers cannot be read (only root may).
long distinctKb(const QList<int>& pids) {
  const long pageSize = sysconf(_SC_PAGESIZE);
  std::unordered_set<quint64> frames;
  for (int pid : pids) {
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    QFile pagemap(QStringLiteral("/proc/%1/pagemap").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly) || !pagemap.open(QIODevice::ReadOnly)) continue;
    quint64 from = 0, to = 0;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
      const int dash = line.indexOf('-');
      const int space = line.indexOf(' ');
      if (dash > 0 && space > dash) {  // a mapping: "from-to perms offset dev inode path"
        from = line.left(dash).toULongLong(nullptr, 16);
        to = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
      } else if (line.startsWith("Rss:") && line.mid(4).trimmed().split(' ').first().toLong() > 0) {
        pagemap.seek(qint64(from / pageSize * 8));
        const QByteArray entries = pagemap.read(qint64((to - from) / pageSize * 8));
        for (qsizetype i = 0; i + 8 <= entries.size(); i += 8) {
          quint64 e;
          std::memcpy(&e, entries.constData() + i, 8);
          if (e >> 63) frames.insert(e & ((quint64(1) << 55) - 1));
        }
      }
    }
  }
  if (frames.empty() || (frames.size() == 1 && frames.count(0))) return -1;
  return long(frames.size()) * (pageSize / 1024);
}

// Who runs the programs: root as it is, or a plain user with a home of its own.
struct Runner {
  Runner(const char* who, uid_t u, gid_t g) : name(who), uid(u), gid(g) {}
  const char* name;
  uid_t uid;
  gid_t gid;
  QTemporaryDir home;  // the user's HOME, where the engine keeps its files
};

struct Run {
  double paintedMs = -1;
  int processes = 0;
  double pssMb = 0, rssMb = 0, distinctMb = -1;
};

Run runOnce(const QString& program, const QStringList& args, Runner& who, bool memory) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("SELVARA_BOARD_PAINT_PROBE", "1");
  env.insert("HOME", who.home.path());
  env.remove("XDG_RUNTIME_DIR");
  env.insert("PULSE_SERVER", "unix:/nonexistent");
  if (!env.contains("DISPLAY")) env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  if (who.uid != 0) {
    const uid_t uid = who.uid;
    const gid_t gid = who.gid;
    p.setChildProcessModifier([uid, gid] {
      if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(127);
    });
  }
  p.setStandardErrorFile(QProcess::nullDevice());
  Run run;
  const long long start = nowNs();
  p.start(program, args);
  QByteArray out;
  while (!out.contains('\n') && p.waitForReadyRead(30000)) out += p.readAllStandardOutput();
  const int i = out.indexOf("board-painted ");
  if (i >= 0) run.paintedMs = double(out.mid(i + 14).trimmed().toLongLong() - start) / 1e6;
  if (memory && run.paintedMs > 0) {
    QThread::msleep(1500);  // let the page settle
    long rss = 0, pss = 0;
    const QList<int> tree = processTree(int(p.processId()));
    for (int pid : tree) {
      rss += procField(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS");
      pss += procField(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss");
    }
    run.processes = int(tree.size());
    run.pssMb = pss / 1024.0;
    run.rssMb = rss / 1024.0;
    const long distinct = distinctKb(tree);
    if (distinct > 0) run.distinctMb = distinct / 1024.0;
  }
  p.terminate();
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished();
  }
  return run;
}

double median(std::vector<double> v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Figures {
  std::vector<double> painted, pss, rss, distinct;
  int processes = 0;
  void add(const Run& r, bool memory) {
    painted.push_back(r.paintedMs);
    if (!memory || r.processes == 0) return;
    pss.push_back(r.pssMb);
    rss.push_back(r.rssMb);
    distinct.push_back(r.distinctMb);
    processes = r.processes;
  }
};

void measure(Runner& who, const QString& bin, const QString& yardstick) {
  QTemporaryDir folder;  // Selvara's program folder: its settings as shipped, an empty board
  QFile::copy(bin + "/selvara.ini", folder.filePath("selvara.ini"));
  if (who.uid != 0) {
    for (const QString& path : {folder.path(), folder.filePath("selvara.ini"), who.home.path()})
      if (chown(path.toLocal8Bit().constData(), who.uid, who.gid) != 0)
        std::printf("cannot hand %s to %s\n", qPrintable(path), who.name);
  }
  const QString selvara = bin + "/Selvara";
  const QStringList selvaraArgs{"--home", folder.path()};

  const int runs = 9;
  Figures s, b, h, d;
  runOnce(selvara, selvaraArgs, who, false);  // warm the file cache
  runOnce(yardstick, {}, who, false);
  for (int i = 0; i < runs; ++i) {
    const bool memory = i < 3;
    s.add(runOnce(selvara, selvaraArgs, who, memory), memory);
    b.add(runOnce(yardstick, {}, who, memory), memory);
    h.add(runOnce(yardstick, {"--hosted-set-up"}, who, memory), memory);
    d.add(runOnce(yardstick, {"--engine-defaults"}, who, memory), memory);
  }
  std::printf("as %s: medians of %d starts; the memory of all processes in the first 3,\n"
              "  1.5 s after painting (PSS sum: a page shared by n processes counts 1/n in each;\n"
              "  each page once: the group's distinct resident pages, readable by root only)\n",
              who.name, runs);
  std::printf("  %-38s %8s %9s %9s %9s %15s\n", "", "painted", "processes", "PSS sum", "RSS sum",
              "each page once");
  const auto row = [](const char* name, const Figures& f) {
    std::printf("  %-38s %5.0f ms %9d %6.1f MB %6.1f MB %12.1f MB\n", name, median(f.painted),
                f.processes, median(f.pss), median(f.rss), median(f.distinct));
  };
  row("Selvara", s);
  row("bare browser, Selvara's engine set-up", b);
  row("bare browser, a hosted board's set-up", h);
  row("bare browser, the engine's defaults", d);
  std::printf("  (with its own board Selvara draws the page in its own process, without a page sandbox,\n"
              "  kept to its own address; a hosted board, like the engine's defaults, gets a page\n"
              "  process of its own, sandboxed unless run as root)\n");
  const double ms = median(s.painted), mb = median(b.painted);
  std::printf("  Selvara: start to the board painted %.0f ms (goal: at most 150 ms), %.2fx the bare browser\n",
              ms, mb > 0 ? ms / mb : -1.0);
  std::printf("  Selvara: memory, PSS sum %.1f MB (goal: at most 250 MB; the RSS sum counts the engine's\n"
              "  shared library pages once in every process)\n", median(s.pss));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString bin = TAVIMO_BIN_DIR;
  const QString yardstick = QCoreApplication::applicationDirPath() + "/yardsticks/bench_bare_browser";

  Runner self{geteuid() == 0 ? "root (the engine without its sandbox)" : "this user (the sandbox for page processes)",
              geteuid(), getegid()};
  measure(self, bin, yardstick);
  if (geteuid() == 0) {
    if (const passwd* pw = getpwnam("nobody")) {
      Runner plain{"the user nobody (the sandbox for page processes)", pw->pw_uid, pw->pw_gid};
      measure(plain, bin, yardstick);
    }
  }
  return 0;
}
