#pragma once
// The browser engine's command-line switches for the launcher, and where its pages run.
#include <QByteArray>

namespace tavimo::launcher {

struct EngineSwitches {
  QByteArray flags;      // what QTWEBENGINE_CHROMIUM_FLAGS becomes
  bool pagesInLauncher;  // the page's renderer runs inside the launcher's own process
};

// given: the switches already set; sandboxOff: the engine runs without its sandbox (root);
// ownPagesOnly: the browser is only ever sent to the launcher's own board and speech service.
EngineSwitches engineSwitches(const QByteArray& given, bool sandboxOff, bool ownPagesOnly);

}  // namespace tavimo::launcher
