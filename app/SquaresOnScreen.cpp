#include "SquaresOnScreen.h"

#include <QBackingStore>
#include <QPainter>
#include <QWidget>

#include "PuckSprite.h"
#include "game/BoardView.h"

namespace tavimo::app {

namespace {

// A control Qt paints over `area` of its parent; one not shown on screen (the ball drawn by the
// sprite) covers nothing.
bool paintedOver(const QObject* child, const QRect& area) {
  const auto* w = qobject_cast<const QWidget*>(child);
  return w && !w->isWindow() && !w->isHidden() && !w->testAttribute(Qt::WA_DontShowOnScreen) &&
         w->geometry().intersects(area);
}

}  // namespace

SquaresOnScreen::SquaresOnScreen(game::BoardView& board, PuckSprite& sprite)
    : QObject(&board), board_(board), sprite_(sprite) {
  board.setShowSquare([this](const QRect& square) { return show(square); });
}

bool SquaresOnScreen::show(const QRect& square) {
  if (covered(square) || !sprite_.drawsDirectlyNow()) return false;
  QWidget& window = *board_.window();
  QBackingStore* store = window.backingStore();
  // A store not yet resized to the window is painted anew as a whole anyway.
  if (!store || store->size() != window.size()) return false;
  const QPoint at = board_.mapTo(&window, QPoint(0, 0));
  // Begun and ended as Qt's own painting is, so the store waits for the server to have read the
  // pixels it still reads and later flushes of the window send these.
  store->beginPaint(QRegion(square.translated(at)));
  {
    QPainter p(store->paintDevice());
    p.translate(at);
    p.setClipRect(square);
    board_.paintSquares(p, square);
  }
  store->endPaint();
  sprite_.show(square);
  return true;
}

// One of the board's controls over the square, or a widget stacked above the board or its parents.
bool SquaresOnScreen::covered(QRect area) const {
  for (const QObject* child : board_.children())
    if (paintedOver(child, area)) return true;
  for (const QWidget* w = &board_; !w->isWindow(); w = w->parentWidget()) {
    area.translate(w->pos());
    const QObjectList& siblings = w->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i)
      if (paintedOver(siblings[i], area)) return true;
  }
  return false;
}

}  // namespace tavimo::app
