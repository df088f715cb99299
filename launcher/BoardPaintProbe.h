#pragma once
// For `make bench`: with SELVARA_BOARD_PAINT_PROBE set, the program prints the monotonic clock
// (nanoseconds) as "board-painted N" once the browser has shown its page for the first time:
// the first frame its view paints at or after the page's loadFinished(true) whose picture is
// not one plain colour.
#include <QObject>

class QWebEngineView;

namespace tavimo::launcher {

class BoardPaintProbe : public QObject {
 public:
  // Watches the view when the environment asks for it; does nothing otherwise.
  static void installIfAsked(QWebEngineView* view);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  explicit BoardPaintProbe(QWebEngineView* view);
  void watch(QObject* child);
  void framePainted();

  QWebEngineView* view_;
  bool loaded_ = false;
  bool checking_ = false;
  bool done_ = false;
};

}  // namespace tavimo::launcher
