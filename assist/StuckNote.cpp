#include "StuckNote.h"

#include "StuckCheck.h"
#include "platform/Fonts.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace tavimo::assist {

StuckNote::StuckNote(std::function<const Board&()> board, QWidget* parent)
    : QLabel(parent), board_(std::move(board)) {
  setObjectName("stuckNote");
  setFont(windowsFont(QString::fromUtf8("宋体"), 10.5, true));
  setStyleSheet("#stuckNote { color: #c0392b; }");
  // The game changes a move in several calls; one look after the last of them is enough.
  check_.setSingleShot(true);
  check_.setInterval(0);
  connect(&check_, &QTimer::timeout, this, &StuckNote::check);
}

void StuckNote::check() {
  setText(hasStuckBox(board_()) ? QString::fromUtf8("有个箱子卡住了，点“撤消”可以退回去。") : QString());
}

}  // namespace tavimo::assist
