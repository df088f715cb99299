#include "FontConfigSetUp.h"

#include <fontconfig/fontconfig.h>

namespace tavimo::platform {

// fontconfig shares one configuration between threads: this is the work the first match would
// otherwise do on the window's thread, done earlier.
FontConfigSetUp::FontConfigSetUp() : thread_([] { FcInit(); }) {}

FontConfigSetUp::~FontConfigSetUp() { thread_.join(); }

}  // namespace tavimo::platform
