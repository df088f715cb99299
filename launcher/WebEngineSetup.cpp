#include "WebEngineSetup.h"

#include <unistd.h>

#include <QByteArray>
#include <QQuickWindow>
#include <QtGlobal>

namespace tavimo::launcher {

namespace {

constexpr char GlIntegration[] = "QT_XCB_GL_INTEGRATION";
bool glIntegrationSet = false;

void addFlag(QByteArray& flags, const QByteArray& name, const QByteArray& flag) {
  if (flags.contains(name)) return;
  if (!flags.isEmpty()) flags += ' ';
  flags += flag;
}

}  // namespace

void prepareWebEngine(bool ownPagesOnly) {
  // The engine refuses to run as root with its sandbox on; everyone else keeps the sandbox.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  // Only WebBrowser1 ever shows a page: one page process is enough and saves about 70 MB.
  addFlag(flags, "--renderer-process-limit", "--renderer-process-limit=1");
  if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") || flags.contains("--no-sandbox")) {
    // Without a sandbox the two fork servers only cost memory (about 75 MB) and start-up time:
    // the page process is then started directly.
    addFlag(flags, "--no-zygote", "--no-zygote");
  } else {
    // With the sandbox the page process still comes from the sandboxed fork server; the
    // unsandboxed one would only serve helpers that run without a sandbox anyway, which are
    // then started directly (about 50 MB).
    addFlag(flags, "--no-unsandboxed-zygote", "--no-unsandboxed-zygote");
  }
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);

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

void webEngineApplicationMade() {
  if (glIntegrationSet) qunsetenv(GlIntegration);
  glIntegrationSet = false;
}

}  // namespace tavimo::launcher
