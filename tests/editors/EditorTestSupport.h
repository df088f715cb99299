#pragma once
// Helpers of the editor window tests: presses and moves at points inside a picture box, tile
// comparison, a wait for the next modal window, and screenshots on request.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "editors/PictureBox.h"

namespace edtest {

using tavimo::editors::PictureBox;

// A point of the box's drawing area in widget coordinates (inside the border).
inline QPoint widgetPoint(tavimo::editors::PictureBox* box, QPoint inner) {
  return box->contentsRect().topLeft() + inner;
}

inline QPoint cellCentre(int row, int col) { return QPoint(30 * (col - 1) + 15, 30 * (row - 1) + 15); }

inline void click(tavimo::editors::PictureBox* box, QPoint inner) {
  QTest::mouseClick(box, Qt::LeftButton, {}, widgetPoint(box, inner));
}

inline void move(tavimo::editors::PictureBox* box, QPoint inner) {
  const QPointF p = widgetPoint(box, inner);
  QMouseEvent e(QEvent::MouseMove, p, box->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(box, &e);
}

// The 30 x 30 square of a cell (1-based) in a box's drawing.
inline QImage square(const tavimo::editors::PictureBox* box, int row, int col) {
  return box->image().copy(30 * (col - 1), 30 * (row - 1), 30, 30).convertToFormat(QImage::Format_RGB32);
}

// Runs `act` on the next modal window of type T once it is shown; the window must close in it.
template <class T>
void whenModal(std::function<void(T*)> act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(w);
    }
  });
  timer->start(20);
}

// With TAVIMO_SHOTS set, saves a window's picture there for a person to look at.
inline void screenshot(QWidget* w, const char* name) {
  if (const char* dir = std::getenv("TAVIMO_SHOTS"); dir && *dir)
    w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

}  // namespace edtest
