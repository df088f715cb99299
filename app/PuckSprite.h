#pragma once
// The ball drawn straight onto the main window's X11 window. Moved as a widget, every tick
// repaints the squares under it and flushes them with a round trip to the X server; here a
// tick composes the few pixels it changes from the window's backing store, which then never
// holds the ball, and sends them as one small image. Whatever Qt flushes later is followed by
// the ball drawn again over it. Taken only where it draws exactly what Qt would (X11, whole device
// pixels per pixel, nothing shown above the puck); elsewhere the puck moves as any widget.
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <vector>

struct xcb_connection_t;
class QWidget;

namespace tavimo::app {

class Puck;

class PuckSprite : public QObject {
 public:
  explicit PuckSprite(Puck& puck);
  ~PuckSprite() override;

  // Puts the puck at `at`, in its parent's pixels.
  void move(QPoint at);
  // The window has flushed what Qt painted, which leaves out the ball.
  void windowFlushed();
  bool drawingDirectly() const { return direct_; }
  // Whether the ball is drawn this way now; asks again whether it still can be.
  bool drawsDirectlyNow();
  // Puts `area` of the puck's parent on screen as the window's backing store holds it, the ball
  // over it; only while the ball is drawn this way.
  void show(const QRect& area);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The window's backing store when the ball can be drawn from it, else null.
  const QImage* directTarget();
  bool serverTakesOurPixels();
  void setDirect(bool direct, const QRect& repaint);
  void draw(const QRect& area, const QImage& backing);
  QRect onWindow(const QRect& inParent) const;

  Puck& puck_;
  bool direct_ = false;
  // Until Qt has repainted the ball's squares without it, its backing store still shows it.
  bool backingHasBall_ = false;
  // Whether this display takes the backing store's pixels as they are (asked once).
  enum class Server { Unknown, Fits, Unfit } server_ = Server::Unknown;
  xcb_connection_t* connection_ = nullptr;
  uint32_t window_ = 0, gc_ = 0;
  QPointer<QObject> filtered_;
  std::vector<uchar> buffer_;
};

}  // namespace tavimo::app
