// CPU used by the main window left alone for 30 s with the play room running: the ball moves
// 18 times a second, the man chases it every 2 s, nothing else should cost. Measured once with
// the sounds not played (the room itself), once with the ball and the man's animation alone and
// once with the real sound player. Beside each, in the same seconds, a yardstick started as a
// second process: a bare Qt window whose timer moves a small picture every 55 ms, the least any
// window that animates this way costs.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/Form1.h"
#include "app/PlayRoomShapes.h"
#include "game/LevelFile.h"
#include "game/LevelText.h"
#include "platform/AudioSoundPlayer.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Random.h"

using namespace tavimo::app;
using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::playroom;

namespace {

constexpr int SettleMs = 2000;
constexpr double GoalPercent = 0.5;

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Percent of one core used while the event loop runs for `seconds`.
double percentOver(int seconds, double* wallSeconds = nullptr) {
  const double cpu0 = cpuSeconds();
  QElapsedTimer wall;
  wall.start();
  wait(seconds * 1000);
  const double secs = double(wall.elapsed()) / 1000.0;
  if (wallSeconds) *wallSeconds = secs;
  return 100.0 * (cpuSeconds() - cpu0) / secs;
}

// The yardstick's own process: a window of the main window's size, an opaque board and a
// 17-pixel picture on it, moved 5 and 3 pixels every 55 ms and bounced at the board's edges.
int runYardstick(int seconds) {
  QWidget window;
  window.resize(672, 460);
  QLabel board(&window);
  QImage sand(480, 420, QImage::Format_RGB32);
  sand.fill(QColor(255, 240, 196));
  board.setPixmap(QPixmap::fromImage(sand));
  board.setGeometry(184, 8, 480, 420);
  board.setAttribute(Qt::WA_OpaquePaintEvent);  // as the real board: nothing shows through
  QPixmap dot(17, 17);
  dot.fill(Qt::transparent);
  {
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::red);
    p.drawEllipse(QRectF(0.5, 0.5, 16, 16));
  }
  QLabel picture(&board);
  picture.setPixmap(dot);
  picture.setGeometry(0, 0, 17, 17);
  window.show();
  QTimer timer;
  int dx = 5, dy = 3;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QPoint p = picture.pos() + QPoint(dx, dy);
    if (p.x() < 0 || p.x() > 460) dx = -dx;
    if (p.y() < 0 || p.y() > 400) dy = -dy;
    picture.move(p);
  });
  timer.start(55);
  wait(SettleMs);
  std::printf("%.3f\n", percentOver(seconds));
  return 0;
}

// An open room with one box stuck in a corner: the man runs after the ball all the time.
LevelCells openRoom() {
  std::string text;
  for (int r = 1; r <= 14; ++r) {
    std::string row(16, '-');
    if (r == 14) row[0] = '$';
    if (r == 1) row[15] = '.';
    if (r == 7) row[7] = '@';
    text += row + "\n";
  }
  return levelFromText(text, 1, 1).cells;
}

// Sounds asked for but not played: what the room costs by itself.
struct SilentPlayer : SoundPlayer {
  void play(const std::string&) override {}
  void beep() override {}
};

enum class Room { Full, BallOnly };

// Leaves a fresh main window alone for a while after 2 s of settling, with the yardstick running
// beside it in the same seconds; prints what both cost.
void measure(const char* what, SoundPlayer& sound, Room room, int seconds, bool judge) {
  QProcess yardstick;
  yardstick.start(QCoreApplication::applicationFilePath(),
                  {"--yardstick", QString::number(seconds)});

  QTemporaryDir dir;
  // A child's folder beside the shipped one, as installed: the effects come from the program's.
  const ProgramFolder folder(std::filesystem::path(dir.path().toStdString()), TAVIMO_BIN_DIR);
  std::filesystem::create_directories(folder.root() / "BBK");
  // Written into the child's folder itself: the shipped folder holds files of the same names.
  writeLevelFile((folder.root() / "BBK/BOX1.bbk").string(), openRoom());
  ProfileFile((folder.root() / "box.ini").string()).write("sound", "sound", "True");

  QtDialogs dialogs;
  Random random;
  Form1 form(folder, dialogs, sound, random);
  form.Form_Load();
  form.show();

  int ticks = 0, moved = 0, chases = 0;
  QPoint last;
  // Connected after the window's own handler: sees where this tick put the puck.
  QObject::connect(&form.Timer3, &QTimer::timeout, [&] {
    ++ticks;
    if (form.puck->pos() != last) ++moved;
    last = form.puck->pos();
  });
  QObject::connect(&form.Timer4, &QTimer::timeout, [&] { ++chases; });
  wait(SettleMs);

  if (room == Room::BallOnly) {  // the man stands still: no chase, no kick to restart it
    form.Timer5.stop();
    form.playRoom().stopChase();
  }
  ticks = moved = chases = 0;
  const int moves = form.game().moveCount();
  double secs = 0;
  const double percent = percentOver(seconds, &secs);

  yardstick.waitForFinished(10000);
  bool read = false;
  const double floor = yardstick.readAllStandardOutput().trimmed().toDouble(&read);

  std::printf("%s, %.1f s: %.2f %% of one core", what, secs, percent);
  if (judge)
    std::printf(" (goal: at most %.1f %%) %s", GoalPercent,
                percent <= GoalPercent ? "ok" : "ABOVE GOAL");
  if (read)
    std::printf("\n    yardstick, the same seconds: a bare Qt window moving a small picture every"
                " 55 ms %.2f %%; ratio %.2f", floor, floor > 0 ? percent / floor : 0.0);
  else
    std::printf("\n    yardstick did not report");
  std::printf("\n    %d ball ticks (the ball moved in %d), %d chase ticks, %d steps walked\n", ticks,
              moved, chases, form.game().moveCount() - moves);
  // The man who reaches the board's top right corner opens the speech trainer, which costs
  // beside the room: figures of runs where it opened compare only with each other.
  if (form.speechTrainer())
    std::printf("    the man reached the speech corner: the speech trainer opened\n");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--yardstick") == 0) return runYardstick(std::atoi(argv[2]));
  QApplication::setApplicationName("Tavimo");
  SilentPlayer silent;
  measure("idle main window, play room running, sounds not played", silent, Room::Full, 30, true);
  // Where it goes: the ball and the man's animation alone, and the real sound on top.
  measure("  the ball and the animation alone (no chase)", silent, Room::BallOnly, 15, false);
  AudioSoundPlayer audio;
  measure("  the whole room with sound effects and beeps played", audio, Room::Full, 15, false);
  return 0;
}
