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

// The TLS library, which the built-in service's HTTP server loads when it is made (for its
// default TLS settings, though it serves plain HTTP). Made after the QApplication.
class TlsSetUp {
 public:
  TlsSetUp();
  ~TlsSetUp();
  TlsSetUp(const TlsSetUp&) = delete;
  TlsSetUp& operator=(const TlsSetUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace tavimo::launcher
