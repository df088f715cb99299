#pragma once
// The piano window's own icon: a few keys on the window's blue, drawn at run time.
#include <QIcon>

namespace tavimo::piano {

QIcon pianoIcon();

}  // namespace tavimo::piano
