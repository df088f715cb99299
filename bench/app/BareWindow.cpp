// A bare Qt window started the way Tavimo starts: the yardstick for Tavimo's start-up time.
#include <QApplication>
#include <QWidget>

#include "app/FirstPaintProbe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.resize(480, 420);
  FirstPaintProbe::installIfAsked(&w);
  w.show();
  return app.exec();
}
