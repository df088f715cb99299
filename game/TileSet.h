#pragma once
// The 14 tile pictures (Pic 0-13), 30 x 30 each, shared by the board, the editors and the About box.
// Above 1 device pixel per pixel they are the 2x drawings (60 x 60, device pixel ratio 2), which
// painters draw at the same 30 x 30 logical size.
#include <QImage>
#include <array>
#include <future>

#include "CellCodes.h"

namespace tavimo::game {

class TileSet {
 public:
  static constexpr int Size = 30;  // pixels, each way

  // Loads the compiled-in pictures for the application's screens. They are decoded on a thread
  // of their own (the first picture read also loads Qt's image plugins), so a window builds its
  // controls meanwhile; the first look-up waits for them.
  TileSet();
  explicit TileSet(qreal devicePixelRatio);
  TileSet(const TileSet&) = delete;
  TileSet& operator=(const TileSet&) = delete;

  const QImage& picture(int index) const { return pictures().at(size_t(index)); }
  // The picture of a cell code, or nullptr when the code has none.
  const QImage* pictureOfCode(int32_t code) const;

 private:
  using Pictures = std::array<QImage, cell::PictureCount>;
  const Pictures& pictures() const { return pics_.get(); }

  std::shared_future<Pictures> pics_;
};

}  // namespace tavimo::game
