#pragma once
// A button of the play room: filled with its own colour (a deeper one while pressed), rounded,
// with a white border and a white caption. Painted by hand, so the main window needs no style
// sheet, whose engine keeps about half a megabyte resident once any widget uses it.
#include <QColor>
#include <QPushButton>

namespace tavimo::app {

class RoomButton : public QPushButton {
 public:
  RoomButton(QColor colour, QColor pressed, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  QColor pressed_;
};

}  // namespace tavimo::app
