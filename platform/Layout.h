#pragma once
// Window layouts are given in twips, 15 to a pixel: one helper places a control from a table row.
#include <QRect>

class QWidget;

namespace tavimo::platform {

constexpr int twips(int t) { return (t + 7) / 15; }

inline QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twips(left), twips(top), twips(width), twips(height));
}

void place(QWidget* widget, int left, int top, int width, int height);

// Moves a window that is not shown yet up and left just as far as it takes for the whole of it,
// with a title bar, to lie on its screen (a zoomed window at its given place may run off it).
void keepOnScreen(QWidget* window);

}  // namespace tavimo::platform
