// Power ends the program by default: the application's event loop returns with 0. (Its own
// program: after QCoreApplication::exit no later event loop of the process would run.)
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "RecordingMidiSystem.h"
#include "TempHome.h"
#include "piano/Form5.h"

using namespace tavimo::piano;
using namespace tavimo::platform;

TEST(Power, EndsTheProgramAfterClosingTheDevice) {
  TempHome home;
  home.copyFromProgram("genmidi.txt");
  home.copyFromProgram("haap.txt");
  std::vector<std::string> log;
  RecordingMidiSystem system(log);
  LogDialogs dialogs(log);
  Form5 form(home.folder(), dialogs, system);
  form.show();
  QEventLoop loop;
  bool timedOut = false;
  QTimer::singleShot(50, form.Command1, &QPushButton::click);
  QTimer::singleShot(10000, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  EXPECT_EQ(loop.exec(), 0);
  EXPECT_FALSE(timedOut);
  EXPECT_EQ(system.handle, 0u);
  EXPECT_EQ(log.back(), "close 2");
}
