// The zoom setting: kept in box.ini, chosen in the menu 显示, and the automatic choice.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/Form1.h"
#include "app/Zoom.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"

using namespace tavimo::app;
using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::playroom;

namespace {

// Exercises the zoom choice at three levels: reading and writing a box.ini in a temporary home,
// the calculation of what fits a screen, and the menu of a Form1. The menu test stores its setting
// before building the form, then follows each trigger through to the file and to the messages that
// ScriptedDialogs collects. SilentSound only fills the form's sound parameter.
struct SilentSound : SoundPlayer {
  void play(const std::string&) override {}
  void beep() override {}
};

TEST(ZoomSetting, ReadWithItsDefaultAndWrittenBack) {
  TempHome home;
  const std::string ini = home.path("box.ini");
  EXPECT_EQ(zoom::read(ini), zoom::Auto);  // no file at all
  // Stored text outside the three percentages and auto reads as Auto: 120 is a number but not an
  // offered size, and 2OO is spelt with letters O.
  const struct { const char* stored; int read; } cases[] = {
      {"100", 100}, {"150", 150}, {"200", 200}, {"auto", zoom::Auto},
      {"120", zoom::Auto}, {"", zoom::Auto}, {"2OO", zoom::Auto}};
  for (const auto& c : cases) {
    home.writeFile("box.ini", std::string("[box]\nbox1=7\n[view]\nzoom=") + c.stored + "\n");
    EXPECT_EQ(zoom::read(ini), c.read) << c.stored;
  }
  // Auto goes last because the comparison of the whole file below expects zoom=auto.
  for (int percent : {200, 150, 100, zoom::Auto}) {
    ASSERT_TRUE(zoom::write(ini, percent));
    EXPECT_EQ(zoom::read(ini), percent);
  }
  // The other settings are left as they were.
  EXPECT_EQ(home.readFile("box.ini"), "[box]\nbox1=7\n[view]\nzoom=auto\n");
}

TEST(ZoomSetting, AutomaticIsTheLargestAtWhichTheMainWindowFits) {
  // Height can decide alone: 1024 x 768 gives 150, but 1024 x 700 gives 100. The smallest screen,
  // 640 x 480, still gives 100.
  const struct { QSize screen; int percent; } cases[] = {
      {{1920, 1080}, 200}, {{1920, 1040}, 200}, {{1366, 1000}, 150}, {{1280, 1024}, 150},
      {{1024, 768}, 150}, {{1024, 700}, 100}, {{800, 600}, 100}, {{640, 480}, 100}};
  for (const auto& c : cases)
    EXPECT_EQ(zoom::fitting(zoom::MainWindowSize, c.screen), c.percent)
        << c.screen.width() << "x" << c.screen.height();
}

TEST(ZoomMenu, SitsBetweenDesignAndHelpAndKeepsTheChoice) {
  TempHome home;
  ScriptedDialogs dialogs;
  SilentSound sound;
  Random random;
  home.writeFile("box.ini", "[view]\nzoom=150\n");
  Form1 form(home.folder(), dialogs, sound, random);
  QStringList titles;
  for (QAction* a : form.menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, QStringList({"功能", "设计", "显示", "帮助"}));
  QMenu* menu = form.menuBar()->actions()[2]->menu();
  ASSERT_NE(menu, nullptr);
  // Stands in for opening the menu, so whatever is connected to that signal has run before the
  // check marks are read.
  emit menu->aboutToShow();
  QStringList items, checked;
  for (QAction* a : menu->actions()) {
    items << a->text();
    if (a->isChecked()) checked << a->text();
  }
  EXPECT_EQ(items, QStringList({"100%", "150%", "200%", "自动"}));
  EXPECT_EQ(checked, QStringList({"150%"}));

  menu->actions()[2]->trigger();
  EXPECT_EQ(zoom::read(home.path("box.ini")), 200);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("新的显示大小在下次打开 Tavimo 时生效。"));
  menu->actions()[3]->trigger();
  EXPECT_EQ(home.readFile("box.ini"), "[view]\nzoom=auto\n");
  menu->actions()[3]->trigger();  // the same choice again says nothing
  // One message came from 200% and one from 自动; the repeat adds none.
  EXPECT_EQ(dialogs.shown.size(), 2u);
}

}  // namespace
