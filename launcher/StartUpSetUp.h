#pragma once
// Start-up work the board's first frame would otherwise wait for on the window's thread, each
// done on a thread of its own beside the engine's start. Each object waits for its thread when
// it goes.
#include <thread>

namespace tavimo::launcher {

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

// What the built-in service loads when it starts serving: the TLS library with its default
// settings (its HTTP server makes them, though it serves plain HTTP) and the SQLite driver.
// Made after the QApplication.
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
