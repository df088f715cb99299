#include "StartUpSetUp.h"

#include <QSslSocket>
#include <fontconfig/fontconfig.h>

namespace tavimo::launcher {

// fontconfig shares one configuration between threads: the first font match on the window's
// thread then finds it read.
FontConfigSetUp::FontConfigSetUp() : thread_([] { FcInit(); }) {}

FontConfigSetUp::~FontConfigSetUp() { thread_.join(); }

// Qt loads its TLS backend once per process, under its own lock.
TlsSetUp::TlsSetUp() : thread_([] { QSslSocket::supportsSsl(); }) {}

TlsSetUp::~TlsSetUp() { thread_.join(); }

}  // namespace tavimo::launcher
