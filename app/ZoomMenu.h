#pragma once
// The menu 显示 of the main window: the zoom of every window, kept in box.ini for the next start.
#include <string>

namespace tavimo::platform { class Dialogs; }
class QMenu;
class QMenuBar;

namespace tavimo::app {

// Adds the menu at the end of the bar and returns it.
QMenu* addZoomMenu(QMenuBar* bar, const std::string& iniPath, platform::Dialogs& dialogs);

}  // namespace tavimo::app
