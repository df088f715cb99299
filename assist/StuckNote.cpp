#include "StuckNote.h"

#include <QStatusBar>

#include "StuckCheck.h"
#include "platform/Fonts.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace tavimo::assist {

StuckNote::StuckNote(std::function<const Board&()> board, QStatusBar* bar)
    : QLabel(bar), board_(std::move(board)), bar_(bar) {
  hide();
  setObjectName("stuckNote");
  setFont(windowsFont(QString::fromUtf8("宋体"), 10.5, true));
  QPalette red = palette();
  red.setColor(QPalette::WindowText, QColor(0xc0, 0x39, 0x2b));
  setPalette(red);
  // The game changes a move in several calls; one look after the last of them is enough.
  check_.setSingleShot(true);
  check_.setInterval(0);
  connect(&check_, &QTimer::timeout, this, &StuckNote::check);
}

void StuckNote::check() {
  const bool stuck = hasStuckBox(board_());
  if (!stuck && !inBar_) return;
  setText(stuck ? QString::fromUtf8("有个箱子卡住了，点“撤消”可以退回去。") : QString());
  if (!inBar_) {
    inBar_ = true;
    bar_->addPermanentWidget(this);
    show();
  }
}

}  // namespace tavimo::assist
