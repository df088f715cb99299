#pragma once
// The 14 tile pictures (Pic 0-13), 30 x 30 each, shared by the board, the editors and the About box.
#include <QImage>
#include <array>

#include "CellCodes.h"

class TileSet {
 public:
  static constexpr int Size = 30;  // pixels, each way

  TileSet();  // loads the compiled-in pictures
  const QImage& picture(int index) const { return pics_.at(size_t(index)); }
  // The picture of a cell code, or nullptr when the code has none.
  const QImage* pictureOfCode(int32_t code) const;

 private:
  std::array<QImage, cell::PictureCount> pics_;
};
