#pragma once
// The image list of the face: numbered entries from 1, some with a text key, and the composite
// of two entries.
#include <QColor>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

namespace tavimo::speech {

class MouthImageList {
 public:
  static constexpr int kSide = 128;

  // The list of the 2x drawings has entries of twice the side.
  explicit MouthImageList(int side = kSide) : side_(side) {}
  int side() const { return side_; }

  void clear() { entries_.clear(); }
  // Appends the next entry (its number is count() afterwards); refuses a picture that is not
  // side() x side(), as every entry has the list's size.
  bool add(const QImage& picture, const QString& key = {});
  int count() const { return int(entries_.size()); }
  bool has(int index) const { return index >= 1 && index <= count(); }
  // Entry number of a key, 0 when no entry carries it.
  int indexOf(const QString& key) const;
  const QImage& picture(int index) const { return entries_.at(size_t(index - 1)).picture; }

  QColor maskColor() const { return mask_; }
  QColor backColor() const { return back_; }
  void setMaskColor(QColor c) { mask_ = c; }
  void setBackColor(QColor c) { back_ = c; }

  // Entry b with entry a drawn over it: a's mask-coloured pixels let b show through, and what
  // stays mask-coloured is painted in the back colour. Nothing when an entry is absent.
  std::optional<QImage> Overlay(int a, int b) const;
  std::optional<QImage> Overlay(const QString& a, const QString& b) const {
    return Overlay(indexOf(a), indexOf(b));
  }

 private:
  struct Entry {
    QImage picture;
    QString key;
  };
  int side_;
  std::vector<Entry> entries_;
  QColor mask_{255, 0, 255};
  QColor back_{240, 240, 240};
};

}  // namespace tavimo::speech
