#pragma once
// A picture box that keeps what is drawn on it: a backing image of a fixed inner size, with or
// without the sunken border, reporting presses, clicks and pointer moves in inner pixels.
#include <QFrame>
#include <QImage>

namespace tavimo::editors {

class PictureBox : public QFrame {
  Q_OBJECT
 public:
  PictureBox(QSize inner, bool border, QWidget* parent = nullptr);

  // Draw on canvas(), then call refresh() to show it.
  QImage& canvas() { return image_; }
  const QImage& image() const { return image_; }
  void refresh() { update(); }
  void paintPicture(int x, int y, const QImage& picture);

 signals:
  void pressed(float x, float y);
  void clicked();  // left button pressed and released inside the box
  void moved(float x, float y);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  QPointF inner(const QPointF& widgetPoint) const;
  QImage image_;
};

}  // namespace tavimo::editors
