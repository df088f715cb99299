#pragma once
// Start-up work the first frame waits for, each on a thread of its own beside the window's
// construction. Each object waits for its thread when it goes.
#include <thread>

namespace tavimo::app {

// fontconfig's configuration and caches, read while the display connects. Made before the
// QApplication.
class FontConfigSetUp {
 public:
  FontConfigSetUp();
  ~FontConfigSetUp();
  FontConfigSetUp(const FontConfigSetUp&) = delete;
  FontConfigSetUp& operator=(const FontConfigSetUp&) = delete;

 private:
  std::thread thread_;
};

// The session bus, which the accessibility bridge asks for at the first caption set. Made after
// the QApplication, and gone before it.
class SessionBusSetUp {
 public:
  SessionBusSetUp();
  ~SessionBusSetUp();
  SessionBusSetUp(const SessionBusSetUp&) = delete;
  SessionBusSetUp& operator=(const SessionBusSetUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace tavimo::app
