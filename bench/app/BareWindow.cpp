// A bare Qt window started the way Tavimo starts: the yardstick for Tavimo's start-up time.
// With --chinese it shows one menu and one label in Chinese, which costs the font set-up that
// every Chinese window pays.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "app/FirstPaintProbe.h"

using namespace tavimo::app;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  QWidget* painted = &w;
  if (app.arguments().contains("--chinese")) {
    w.menuBar()->addMenu(QString::fromUtf8("功能"));
    auto* label = new QLabel(QString::fromUtf8("学习说话"), &w);
    w.setCentralWidget(label);
    painted = label;
  }
  w.resize(480, 420);
  FirstPaintProbe::installIfAsked(painted);
  w.show();
  return app.exec();
}
