/*
 * Turns layouts given in twips into widget geometry, and pulls a window back inside the free area
 * of its screen.
 */
#include "Layout.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tavimo::platform {

void place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(twipsRect(left, top, width, height));
}

void keepOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QSize frame(8, 40);  // what the window manager adds around the window
  const QSize size = window->size().expandedTo(window->sizeHint()) + frame;
  // right() is left + width - 1, hence the + 1. max comes last, so an oversized window keeps its
  // top left corner visible.
  const QPoint at(std::max(room.left(), std::min(window->x(), room.right() + 1 - size.width())),
                  std::max(room.top(), std::min(window->y(), room.bottom() + 1 - size.height())));
  if (at != window->pos()) window->move(at);
}

}  // namespace tavimo::platform
