#pragma once
// For `make bench`: with TAVIMO_FIRST_PAINT_PROBE set, the program prints the monotonic clock
// (nanoseconds) once the board has been painted for the first time, and quits.
#include <QObject>

class QWidget;

namespace tavimo::app {

class FirstPaintProbe : public QObject {
 public:
  // Watches the widget when the environment asks for it; does nothing otherwise.
  static void installIfAsked(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool done_ = false;
};

}  // namespace tavimo::app
