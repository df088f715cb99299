#pragma once
// One key of the on-screen keyboard. A press with the left button starts a drag that follows
// the pointer across the keyboard; the window is told of every position, never of the release.
#include <QWidget>

namespace tavimo::piano {

class PianoKey : public QWidget {
  Q_OBJECT
 public:
  PianoKey(int index, bool black, QWidget* parent);
  int index() const { return index_; }
  bool isBlack() const { return black_; }
  void setLit(bool lit);
  bool isLit() const { return lit_; }

 signals:
  // The held pointer is at this point (global coordinates): on the press and on each movement.
  void dragOver(QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int index_;
  bool black_;
  bool lit_ = false;
  bool dragging_ = false;
};

}  // namespace tavimo::piano
