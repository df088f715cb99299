// The yardstick of Selvara's start: a bare browser view showing the built-in board's page, with
// the engine prepared as Selvara prepares it for its own board (with --hosted-set-up: as for a
// hosted board; with --engine-defaults: as Qt starts it, only the sandbox switched off for root).
#include <QApplication>
#include <QWebEngineView>
#include <cstring>
#include <unistd.h>

#include "launcher/BoardPage.h"
#include "launcher/BoardPaintProbe.h"
#include "launcher/WebEngineSetup.h"

using namespace tavimo::launcher;

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  if (std::strcmp(mode, "--engine-defaults") != 0)
    prepareWebEngine(std::strcmp(mode, "--hosted-set-up") != 0);
  else if (geteuid() == 0)
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QApplication app(argc, argv);
  webEngineApplicationMade();
  QWebEngineView view;
  view.resize(432, 353);  // the size of Selvara's browser in its window at start
  BoardPaintProbe::installIfAsked(&view);
  BoardPage page;
  page.formToken = "00000000000000000000000000000000";
  view.setHtml(QString::fromUtf8(page.html()), QUrl("http://127.0.0.1/"));
  view.show();
  return app.exec();
}
