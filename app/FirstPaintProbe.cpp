/*
 * Spots the watched widget's first paint event with an event filter and leaves the report to the
 * event loop.
 */
#include "FirstPaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tavimo::app {

void FirstPaintProbe::installIfAsked(QWidget* widget) {
  if (!std::getenv("TAVIMO_FIRST_PAINT_PROBE")) return;
  widget->installEventFilter(new FirstPaintProbe);
}

bool FirstPaintProbe::eventFilter(QObject*, QEvent* e) {
  // done_ keeps a second paint from queueing another report.
  if (e->type() == QEvent::Paint && !done_) {
    done_ = true;
    // Report once the paint event has been handled.
    QTimer::singleShot(0, [] {
      timespec t{};
      clock_gettime(CLOCK_MONOTONIC, &t);
      std::printf("first-paint %lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  }
  // The widget must still get the event, or nothing would be painted.
  return false;
}

}  // namespace tavimo::app
