#pragma once
#include <thread>

namespace tavimo::platform {

// fontconfig's configuration and caches, read on a thread of their own while the display
// connects, so the window's first font match finds them read. Made before the QApplication;
// it waits for its thread when it goes.
class FontConfigSetUp {
 public:
  FontConfigSetUp();
  ~FontConfigSetUp();
  FontConfigSetUp(const FontConfigSetUp&) = delete;
  FontConfigSetUp& operator=(const FontConfigSetUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace tavimo::platform
