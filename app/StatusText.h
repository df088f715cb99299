#pragma once
// The status bar's main text, the move count, which changes with every step. A label in the
// status bar's layout would lay out and repaint the whole bar at each change; this one lies over
// a slot that the layout places and sizes instead, and takes the slot's size as its fixed size,
// so a new text repaints only the label.
#include <QLabel>

class QStatusBar;

namespace tavimo::app {

class StatusText : public QLabel {
 public:
  explicit StatusText(QStatusBar* bar);  // takes the bar's stretching slot

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QWidget* slot_;
};

}  // namespace tavimo::app
