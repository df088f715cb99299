// A window about to open is moved onto its screen only as far as it must be.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/Layout.h"

using namespace tavimo::platform;

namespace {

TEST(KeepOnScreen, MovesAWindowOntoItsScreenOnlyAsFarAsNeeded) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize size(300, 200), frame(8, 40);
  const QPoint fits(room.left() + 10, room.top() + 20);
  const QPoint farRightBelow(room.right() - 50, room.bottom() - 50);
  // The furthest corner at which the window and its 8 by 40 frame still fit. QRect::right() is the
  // last pixel inside, hence the + 1: in a room 1920 wide from 0, x is 1919 + 1 - 300 - 8 = 1612.
  const QPoint edge(room.right() + 1 - size.width() - frame.width(), room.bottom() + 1 - size.height() - frame.height());
  // The third case overshoots only downwards, so its x must survive. The last one goes to the
  // room's own corner, with no frame added.
  const struct { QPoint at, expected; } cases[] = {
      {fits, fits},
      {farRightBelow, edge},
      {QPoint(room.left() + 5, room.bottom() - 10), QPoint(room.left() + 5, edge.y())},
      {QPoint(room.left() - 80, room.top() - 30), room.topLeft()},
  };
  for (const auto& c : cases) {
    QWidget window;
    window.resize(size);
    window.move(c.at);
    keepOnScreen(&window);
    EXPECT_EQ(window.pos(), c.expected) << c.at.x() << "," << c.at.y();
  }
}

}  // namespace
