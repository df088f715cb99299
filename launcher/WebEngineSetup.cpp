#include "WebEngineSetup.h"

#include <unistd.h>

#include <QByteArray>
#include <QQuickWindow>
#include <QtGlobal>

#include "EngineSwitches.h"

namespace tavimo::launcher {

namespace {

constexpr char GlIntegration[] = "QT_XCB_GL_INTEGRATION";
bool glIntegrationSet = false;
bool pagesInLauncher = false;

}  // namespace

void prepareWebEngine(bool ownPagesOnly) {
  // The engine refuses to run as root with its sandbox on; everyone else keeps the sandbox.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  const EngineSwitches switches =
      engineSwitches(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
                     qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), ownPagesOnly);
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", switches.flags);
  pagesInLauncher = switches.pagesInLauncher;

  if (ownPagesOnly) {
    // The launcher's own pages are small and flat: the engine draws them in software, the same
    // pixels as with the graphics card, and never loads the OpenGL driver (about 90 MB with a
    // software driver) nor sets it up (a third of the start-up time under a plain X server).
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (!qEnvironmentVariableIsSet(GlIntegration)) {
      qputenv(GlIntegration, "none");
      glIntegrationSet = true;
    }
  }
}

bool pagesRunInLauncher() { return pagesInLauncher; }

void webEngineApplicationMade() {
  if (glIntegrationSet) qunsetenv(GlIntegration);
  glIntegrationSet = false;
}

}  // namespace tavimo::launcher
