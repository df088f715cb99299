#include "BackgroundSetUp.h"

#include <QDBusConnection>
#include <QGuiApplication>

namespace tavimo::app {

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
