#pragma once
// A rectangle drawn as a border only, that lets the pointer through to what lies beneath.
#include <QColor>
#include <QWidget>

namespace tavimo::editors {

class Casing : public QWidget {
 public:
  Casing(QColor color, int borderWidth, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor color_;
  int width_;
};

}  // namespace tavimo::editors
