#pragma once
// The room for windows on an X11 display, asked of the X server directly: far cheaper than
// starting Qt's platform once more just to learn the screen's size before the program starts.
#include <QSize>
#include <optional>

namespace tavimo::app {

// The work area of the default screen (without panels), or nothing when the program will not
// show on an X display or the display cannot be reached.
std::optional<QSize> x11WorkArea();

}  // namespace tavimo::app
