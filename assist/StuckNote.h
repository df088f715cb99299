#pragma once
// The status bar's friendly word when a box can no longer reach a target. It sits beside the
// move count, which it never touches; it looks again whenever the board may have changed. It
// joins the bar with its first word, so a start without a stuck box never lays it out.
#include <QLabel>
#include <QTimer>
#include <functional>

#include "game/Board.h"

class QStatusBar;

namespace tavimo::assist {

class StuckNote : public QLabel {
  Q_OBJECT
 public:
  StuckNote(std::function<const game::Board&()> board, QStatusBar* bar);

  // The board is about to change (a step, an undo, a level load): look once it has settled.
  void boardChanging() { check_.start(); }

 private:
  void check();

  std::function<const game::Board&()> board_;
  QStatusBar* bar_;
  bool inBar_ = false;
  QTimer check_;
};

}  // namespace tavimo::assist
