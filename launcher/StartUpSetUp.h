#pragma once
// Start-up work the board's first frame would otherwise wait for on the window's thread, done on
// a thread of its own beside the engine's start (fontconfig's: platform/FontConfigSetUp.h).
#include <thread>

namespace tavimo::launcher {

// What the built-in service loads when it starts serving: the TLS library with its default
// settings (its HTTP server makes them, though it serves plain HTTP) and the SQLite driver.
// Made after the QApplication; it waits for its thread when it goes.
class ServiceSetUp {
 public:
  ServiceSetUp();
  ~ServiceSetUp();
  ServiceSetUp(const ServiceSetUp&) = delete;
  ServiceSetUp& operator=(const ServiceSetUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace tavimo::launcher
