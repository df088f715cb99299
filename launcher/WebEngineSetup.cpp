#include "WebEngineSetup.h"

#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

void prepareWebEngine() {
  // The engine refuses to run as root with its sandbox on; everyone else keeps the sandbox.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // Only WebBrowser1 ever shows a page: one page process is enough and saves about 70 MB.
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (!flags.contains("--renderer-process-limit")) {
    if (!flags.isEmpty()) flags += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + "--renderer-process-limit=1");
  }
}
