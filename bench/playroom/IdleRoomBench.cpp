// CPU used by the main window left alone for 30 s with the play room running: the ball moves
// 18 times a second, the man chases it every 2 s, nothing else should cost. Measured once with
// the sounds not played (the room itself) and once with the real sound player.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>

#include "app/Form1.h"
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

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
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

// Leaves a fresh main window alone for a while after 2 s of settling; prints what it cost.
void measure(const char* what, SoundPlayer& sound, Room room, int seconds, bool judge) {
  QTemporaryDir dir;
  const ProgramFolder folder(std::filesystem::path(dir.path().toStdString()));
  std::filesystem::create_directories(folder.root() / "BBK");
  writeLevelFile(folder.file("BBK/BOX1.bbk"), openRoom());
  ProfileFile(folder.file("box.ini")).write("sound", "sound", "True");

  QtDialogs dialogs;
  Random random;
  Form1 form(folder, dialogs, sound, random);
  form.Form_Load();
  form.show();

  int ticks = 0, chases = 0;
  QObject::connect(&form.Timer3, &QTimer::timeout, [&] { ++ticks; });
  QObject::connect(&form.Timer4, &QTimer::timeout, [&] { ++chases; });
  QEventLoop loop;
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);
  loop.exec();

  if (room == Room::BallOnly) {  // the man stands still: no chase, no kick to restart it
    form.Timer5.stop();
    form.playRoom().stopChase();
  }
  ticks = chases = 0;
  const int moves = form.game().moveCount();
  const double cpu0 = cpuSeconds();
  QElapsedTimer wall;
  wall.start();
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  const double cpu = cpuSeconds() - cpu0;
  const double secs = double(wall.elapsed()) / 1000.0;
  const double percent = 100.0 * cpu / secs;
  std::printf("%s, %.1f s: %.2f %% of one core", what, secs, percent);
  if (judge) std::printf(" (goal: under 1 %%) %s", percent < 1.0 ? "ok" : "ABOVE GOAL");
  std::printf("\n  %d ball ticks, %d chase ticks, %d steps walked\n", ticks, chases,
              form.game().moveCount() - moves);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavimo");
  SilentPlayer silent;
  measure("idle main window, play room running, sounds not played", silent, Room::Full, 30, true);
  // Where it goes: the ball and the man's animation alone, and the real sound on top.
  measure("  the ball and the animation alone (no chase)", silent, Room::BallOnly, 15, false);
  AudioSoundPlayer audio;
  measure("  the whole room with sound effects and beeps played", audio, Room::Full, 15, false);
  return 0;
}
