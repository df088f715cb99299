#pragma once
// The menu 显示 of the main window: the zoom of every window, kept in box.ini for the next start.
#include <string>

class Dialogs;
class QMenu;
class QMenuBar;

// Adds the menu at the end of the bar and returns it.
QMenu* addZoomMenu(QMenuBar* bar, const std::string& iniPath, Dialogs& dialogs);
