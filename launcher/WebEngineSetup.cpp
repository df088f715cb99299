#include "WebEngineSetup.h"

#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

void prepareWebEngine() {
  // The engine refuses to run as root with its sandbox on; everyone else keeps the sandbox.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
