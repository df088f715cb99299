#include "BackgroundSetUp.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <fontconfig/fontconfig.h>

namespace tavimo::app {

// The first font match would load the configuration on the window's thread; fontconfig shares
// one configuration between threads, so this is the same work done earlier.
FontConfigSetUp::FontConfigSetUp() : thread_([] { FcInit(); }) {}

FontConfigSetUp::~FontConfigSetUp() { thread_.join(); }

SessionBusSetUp::SessionBusSetUp() {
  // Only where the accessibility bridge uses the bus; Qt keeps the connection once made.
  const QString platform = QGuiApplication::platformName();
  if (platform == "xcb" || platform == "wayland")
    thread_ = std::thread([] { QDBusConnection::sessionBus(); });
}

SessionBusSetUp::~SessionBusSetUp() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace tavimo::app
