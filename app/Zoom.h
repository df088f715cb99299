#pragma once
// The size every window of the program shows at: 100, 150 or 200 %, or automatic, the largest of
// these at which the main window still fits the screen it opens on. Kept in box.ini ([view]
// zoom=100|150|200|auto, auto when absent or unknown). Layout and input stay in logical pixels;
// the zoom is Qt's scale factor, so it takes effect when the program starts.
#include <QSize>
#include <string>

#include "platform/ProfileFile.h"

namespace tavimo::app {

namespace zoom {

constexpr int Auto = 0;                 // the percent value that means automatic
constexpr int Choices[] = {100, 150, 200};

// The main window at 100 %, with its menu and status bar, in logical pixels.
constexpr QSize MainWindowSize(672, 482);

int read(const std::string& iniPath);  // 100, 150, 200 or Auto
platform::WriteResult write(const std::string& iniPath, int percent);

// The largest choice at which a window of `window` logical pixels (and its title bar) fits into
// `available` screen pixels; 100 when even that does not fit.
int fitting(QSize window, QSize available);

// Sets Qt's scale factor for the chosen zoom; call before the QApplication exists. A scale
// factor already set in the environment wins. Automatic asks the primary screen for its size.
void applyBeforeStart(int argc, char** argv, const std::string& iniPath);

}  // namespace zoom

}  // namespace tavimo::app
