// Selvara: the launcher; it ends when its window closes.
#include <QApplication>

#include "Selvara.h"
#include "WebEngineSetup.h"

int main(int argc, char** argv) {
  prepareWebEngine();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Selvara");

  std::vector<std::string> args;
  for (const QString& a : app.arguments()) args.push_back(a.toStdString());
  Selvara selvara(args);
  selvara.start();
  return app.exec();
}
