/*
 * Builds a framed label and stop button as a child of the given widget, hidden until showOver
 * places it. A click on the button is only passed on as givenUp; hiding the notice and ending the
 * search are left to the owner.
 */
#include "HintNotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/Fonts.h"

using namespace tavimo::platform;

namespace tavimo::assist {

HintNotice::HintNotice(QWidget* parent) : QFrame(parent) {
  setObjectName("hintNotice");
  // The selector names this object, so the border and background do not spread to the label inside
  // it.
  setStyleSheet("#hintNotice { background: #fff6c8; border: 2px solid #f0a830; border-radius: 10px; }");
  auto* text = new QLabel(QString::fromUtf8("正在想…"), this);
  text->setFont(windowsFont(QString::fromUtf8("黑体"), 14, true));
  auto* stop = new QPushButton(QString::fromUtf8("不想了"), this);
  stop->setObjectName("giveUp");
  stop->setFont(windowsFont(QString::fromUtf8("黑体"), 11, true));
  stop->setCursor(Qt::PointingHandCursor);
  stop->setFocusPolicy(Qt::NoFocus);  // the arrow keys stay with the board
  stop->setStyleSheet("QPushButton { color: white; background: #f08a30; border: none;"
                      " border-radius: 8px; padding: 4px 12px; }");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 10, 8);
  row->setSpacing(12);
  row->addWidget(text);
  row->addWidget(stop);
  connect(stop, &QPushButton::clicked, this, &HintNotice::givenUp);
  // Without this a notice made before its parent is shown would appear together with it.
  hide();
}

void HintNotice::showOver() {
  // The size must be settled before it is used for centring: 200 wide in a parent of 480 gives x =
  // 140.
  adjustSize();
  const QWidget* p = parentWidget();
  move((p->width() - width()) / 2, 40);
  show();
  raise();
}

}  // namespace tavimo::assist
