#include "WebEngineSetup.h"

#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

namespace tavimo::launcher {

namespace {

void addFlag(QByteArray& flags, const QByteArray& name, const QByteArray& flag) {
  if (flags.contains(name)) return;
  if (!flags.isEmpty()) flags += ' ';
  flags += flag;
}

}  // namespace

void prepareWebEngine() {
  // The engine refuses to run as root with its sandbox on; everyone else keeps the sandbox.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  // Only WebBrowser1 ever shows a page: one page process is enough and saves about 70 MB.
  addFlag(flags, "--renderer-process-limit", "--renderer-process-limit=1");
  // Without a sandbox the two fork servers only cost memory (about 75 MB) and start-up time:
  // the page process is then started directly.
  if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") || flags.contains("--no-sandbox"))
    addFlag(flags, "--no-zygote", "--no-zygote");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

}  // namespace tavimo::launcher
