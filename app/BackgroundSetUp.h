#pragma once
// Start-up work the first frame waits for, on a thread of its own beside the window's
// construction (fontconfig's: platform/FontConfigSetUp.h).
#include <thread>

namespace tavimo::app {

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
