#include "Layout.h"

#include <QWidget>

void place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(twipsRect(left, top, width, height));
}
