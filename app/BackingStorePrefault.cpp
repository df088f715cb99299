#include "BackingStorePrefault.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>
#include <sys/mman.h>
#include <unistd.h>

namespace tavimo::app {

BackingStorePrefault::BackingStorePrefault(QWidget& window) {
  if (!window.isWindow()) return;
  // show() would make it now; winId() also marks it native, which a window made by show() is not.
  window.winId();
  window.setAttribute(Qt::WA_NativeWindow, false);
  QBackingStore* store = window.backingStore();
  if (!store) return;
  // The size the first paint asks for, so it keeps this store instead of making another.
  store->resize(window.size());
  // The paint device exists between the begin and the end of a paint; nothing is painted here.
  store->beginPaint(QRegion());
  const QPaintDevice* device = store->paintDevice();
  const uchar* bits = nullptr;
  qsizetype bytes = 0;
  if (device && device->devType() == QInternal::Image) {
    const auto* image = static_cast<const QImage*>(device);
    bits = image->constBits();
    bytes = image->sizeInBytes();
  }
  store->endPaint();
  if (!bits || bytes <= 0) return;
  const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = uintptr_t(bits) & ~(page - 1);
  const uintptr_t end = (uintptr_t(bits) + uintptr_t(bytes) + page - 1) & ~(page - 1);
  // Only maps the pages in: a paint that starts meanwhile is not disturbed, and a store already
  // replaced leaves nothing to do (the call then fails harmlessly).
  thread_ = std::thread([begin, end] { madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE); });
}

BackingStorePrefault::~BackingStorePrefault() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace tavimo::app
