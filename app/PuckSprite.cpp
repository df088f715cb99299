#include "PuckSprite.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "PlayRoomShapes.h"

namespace tavimo::app {

namespace {

const QImage* backingImage(QWidget& window) {
  QBackingStore* store = window.backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  return static_cast<const QImage*>(device);
}

// The window's visual keeps red, green and blue in 32-bit pixels in the byte order of QImage's
// 32-bit formats, so the backing store's rows go to the server as they are.
bool visualTakesRgb32(xcb_connection_t* c, xcb_window_t window) {
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
  if (!attributes) return false;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const auto hostOrder = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
  if (setup->image_byte_order != hostOrder) return false;
  bool format = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == 24) format = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
  if (!format) return false;
  for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
    for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
        if (v.data->visual_id == attributes->visual)
          return d.data->depth == 24 && v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                 v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
  return false;
}

}  // namespace

PuckSprite::PuckSprite(Puck& puck) : QObject(&puck), puck_(puck) {}

PuckSprite::~PuckSprite() {
  if (filtered_) filtered_->removeEventFilter(this);
  if (gc_) xcb_free_gc(connection_, gc_);
}

void PuckSprite::move(QPoint at) {
  const QRect before = puck_.geometry();
  const QImage* backing = directTarget();
  puck_.move(at);
  if (bool(backing) != direct_) setDirect(backing, before | puck_.geometry());
  else if (direct_ && !backingHasBall_) draw(onWindow(before | puck_.geometry()), *backing);
}

void PuckSprite::windowFlushed() {
  if (!direct_) return;
  const QImage* backing = directTarget();
  if (!backing) {
    setDirect(false, puck_.geometry());
    return;
  }
  backingHasBall_ = false;
  draw(onWindow(puck_.geometry()), *backing);
}

bool PuckSprite::drawsDirectlyNow() {
  if (!direct_) return false;
  if (directTarget()) return true;
  setDirect(false, puck_.geometry());
  return false;
}

void PuckSprite::show(const QRect& area) {
  if (const QImage* backing = direct_ ? directTarget() : nullptr) draw(onWindow(area), *backing);
}

bool PuckSprite::eventFilter(QObject*, QEvent* e) {
  // Qt answers an exposure by flushing its pixels, after this filter.
  if (e->type() == QEvent::Expose)
    QMetaObject::invokeMethod(this, &PuckSprite::windowFlushed, Qt::QueuedConnection);
  return false;
}

const QImage* PuckSprite::directTarget() {
  QWidget& window = *puck_.window();
  const QWindow* handle = window.windowHandle();
  if (!handle || !handle->isExposed() || puck_.isHidden()) return nullptr;
  // A control shown above the puck covers the ball, which only Qt's painting keeps.
  const QObjectList& siblings = puck_.parentWidget()->children();
  for (qsizetype i = siblings.indexOf(&puck_) + 1; i < siblings.size(); ++i)
    if (const auto* w = qobject_cast<const QWidget*>(siblings[i]); w && !w->isHidden()) return nullptr;
  // The backing store is in device pixels: a whole number of them per pixel, where the ball is a
  // picture copied as it is.
  const QImage* pixels = backingImage(window);
  if (!pixels || pixels->devicePixelRatio() != std::floor(pixels->devicePixelRatio()) || puck_.picture().isNull())
    return nullptr;
  // Both keep blue, green, red and a byte the server does not read; Qt blends into either alike.
  if (pixels->format() != QImage::Format_RGB32 && pixels->format() != QImage::Format_ARGB32_Premultiplied)
    return nullptr;
  return serverTakesOurPixels() ? pixels : nullptr;
}

bool PuckSprite::serverTakesOurPixels() {
  const auto id = uint32_t(puck_.window()->winId());
  if (id != window_) {  // the window was made anew, maybe on another screen
    server_ = Server::Unknown;
    if (gc_) xcb_free_gc(connection_, gc_);
    gc_ = 0;
  }
  if (server_ != Server::Unknown) return server_ == Server::Fits;
  server_ = Server::Unfit;
  window_ = id;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  connection_ = x11 ? x11->connection() : nullptr;
  if (!connection_ || !visualTakesRgb32(connection_, window_)) return false;
  if (!gc_) {
    gc_ = xcb_generate_id(connection_);
    xcb_create_gc(connection_, gc_, window_, 0, nullptr);
  }
  server_ = Server::Fits;
  return true;
}

void PuckSprite::setDirect(bool direct, const QRect& repaint) {
  direct_ = direct;
  puck_.setOnScreenElsewhere(direct);
  backingHasBall_ = direct;
  // Qt paints these squares again, with the ball or, from now on, without it.
  puck_.parentWidget()->update(repaint);
  if (direct && !filtered_) {
    filtered_ = puck_.window()->windowHandle();
    filtered_->installEventFilter(this);
  }
}

void PuckSprite::draw(const QRect& wanted, const QImage& backing) {
  // The board clips the ball, as it clips its child.
  const QRect shown = wanted & onWindow(puck_.parentWidget()->rect());
  if (shown.isEmpty()) return;
  // Everything from here on is in device pixels, one to one.
  const int scale = int(backing.devicePixelRatio());
  const QRect area(shown.topLeft() * scale, shown.size() * scale);
  const QImage from(backing.constBits(), backing.width(), backing.height(), backing.bytesPerLine(), backing.format());
  QImage ball = puck_.picture();
  ball.setDevicePixelRatio(1);
  // The rows follow each other as the request wants them; the buffer is only ever grown.
  const size_t bytes = size_t(area.width()) * size_t(area.height()) * 4;
  if (buffer_.size() < bytes) buffer_.resize(bytes);
  // Of the backing store's own format, so the ball is blended exactly as Qt blends it there.
  QImage pixels(buffer_.data(), area.width(), area.height(), area.width() * 4, backing.format());
  {
    QPainter p(&pixels);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), from, area);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(onWindow(puck_.geometry()).topLeft() * scale - area.topLeft(), ball);
  }
  // A large area goes in bands that each fit in one request.
  const int line = area.width() * 4;
  const int most = std::max(1, int((xcb_get_setup(connection_)->maximum_request_length * 4u - 32u) / unsigned(line)));
  for (int top = 0; top < area.height(); top += most) {
    const int rows = std::min(most, area.height() - top);
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, uint16_t(area.width()), uint16_t(rows),
                  int16_t(area.x()), int16_t(area.y() + top), 0, 24, uint32_t(rows * line), buffer_.data() + size_t(top) * size_t(line));
  }
  xcb_flush(connection_);
}

QRect PuckSprite::onWindow(const QRect& inParent) const {
  return {puck_.parentWidget()->mapTo(puck_.window(), inParent.topLeft()), inParent.size()};
}

}  // namespace tavimo::app
