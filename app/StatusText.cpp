#include "StatusText.h"

#include <QEvent>
#include <QStatusBar>

namespace tavimo::app {

StatusText::StatusText(QStatusBar* bar) : QLabel(bar), slot_(new QWidget(bar)) {
  // Stacked under the label, which is not in the layout and follows the slot.
  slot_->stackUnder(this);
  slot_->installEventFilter(this);
  bar->addWidget(slot_, 1);
}

bool StatusText::eventFilter(QObject* watched, QEvent* e) {
  if (watched == slot_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) {
    setFixedSize(slot_->size());
    move(slot_->pos());
  }
  // The bar hides its normal items while it shows a message.
  if (watched == slot_ && (e->type() == QEvent::Show || e->type() == QEvent::Hide))
    setHidden(slot_->isHidden());
  return QLabel::eventFilter(watched, e);
}

}  // namespace tavimo::app
