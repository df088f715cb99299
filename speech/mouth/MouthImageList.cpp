/*
 * Keeps pictures of one size and composes two of them pixel by pixel. Entries are converted to
 * RGB32 when added, so Overlay() can compare whole pixel values with the opaque mask colour.
 */
#include "MouthImageList.h"

namespace tavimo::speech {

bool MouthImageList::add(const QImage& picture, const QString& key) {
  if (picture.width() != side_ || picture.height() != side_) return false;
  entries_.push_back({picture.convertToFormat(QImage::Format_RGB32), key});
  return true;
}

// An empty key matches nothing, although entries may carry one. The 0 returned fails has(), so
// Overlay() by key gives nothing.
int MouthImageList::indexOf(const QString& key) const {
  for (int i = 0; i < count(); ++i)
    if (!key.isEmpty() && entries_[size_t(i)].key == key) return i + 1;
  return 0;
}

std::optional<QImage> MouthImageList::Overlay(int a, int b) const {
  if (!has(a) || !has(b)) return std::nullopt;
  const QImage& top = picture(a);
  const QImage& under = picture(b);
  const QRgb mask = mask_.rgb(), back = back_.rgb();
  QImage out(side_, side_, QImage::Format_RGB32);
  for (int y = 0; y < side_; ++y) {
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < side_; ++x) {
      QRgb c = top.pixel(x, y);
      if (c == mask) c = under.pixel(x, y);
      o[x] = c == mask ? back : c;
    }
  }
  return out;
}

}  // namespace tavimo::speech
