#include "BoardPaintProbe.h"

#include <QChildEvent>
#include <QImage>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tavimo::launcher {

namespace {

long long monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// A blank view (before the page has drawn anything) is one plain colour.
bool showsSomething(const QImage& picture) {
  if (picture.isNull()) return false;
  const QRgb first = picture.pixel(0, 0);
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2)
      if (picture.pixel(x, y) != first) return true;
  return false;
}

}  // namespace

void BoardPaintProbe::installIfAsked(QWebEngineView* view) {
  if (!std::getenv("SELVARA_BOARD_PAINT_PROBE")) return;
  new BoardPaintProbe(view);
}

BoardPaintProbe::BoardPaintProbe(QWebEngineView* view) : QObject(view), view_(view) {
  // The engine paints into a child widget of the view, made when the page gets its first view.
  view->installEventFilter(this);
  for (QObject* child : view->children()) watch(child);
  connect(view, &QWebEngineView::loadFinished, this, [this](bool ok) { loaded_ = loaded_ || ok; });
}

void BoardPaintProbe::watch(QObject* child) {
  if (child->isWidgetType()) child->installEventFilter(this);
}

bool BoardPaintProbe::eventFilter(QObject* watched, QEvent* e) {
  if (watched == view_ && e->type() == QEvent::ChildAdded)
    watch(static_cast<QChildEvent*>(e)->child());
  else if (watched != view_ && e->type() == QEvent::Paint && loaded_ && !checking_ && !done_) {
    // The time is taken once the paint has been handled; the check comes after it, so a frame
    // that passes costs nothing of the figure.
    checking_ = true;
    QTimer::singleShot(0, this, &BoardPaintProbe::framePainted);
  }
  return false;
}

void BoardPaintProbe::framePainted() {
  const long long now = monotonicNs();
  // The grab may paint again; that frame is not looked at while this one is.
  const bool shown = showsSomething(view_->grab().toImage());
  checking_ = false;
  if (!shown || done_) return;
  done_ = true;
  std::printf("board-painted %lld\n", now);
  std::fflush(stdout);
}

}  // namespace tavimo::launcher
