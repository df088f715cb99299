/*
 * Draws a level into a fixed-size picture by finding the area it uses, choosing the largest whole
 * cell size that fits and painting scaled tiles over a background of outside tiles. Two caches
 * carry the work: tile sets by cell size, and finished pictures by level number together with the
 * cells they were drawn from.
 */
#include "LevelPictures.h"

#include <QPainter>
#include <algorithm>

#include "game/Board.h"
#include "game/CellCodes.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace tavimo::assist {

namespace {
constexpr int LargestCell = 24;  // small levels are not blown up beyond this
qreal scaleOf(const std::array<QImage, 14>& tiles) { return tiles[0].devicePixelRatio(); }  // 2 when zoomed
}

// A new size gets an entry of null images, which are filled once. Map entries do not move, so the
// returned reference stays good when other sizes are added.
const std::array<QImage, 14>& LevelPictures::tilesOfSize(int pixels) {
  auto [it, added] = scaled_.try_emplace(pixels);
  // From the tiles' own resolution, so a zoomed window shows the 2x drawings, not blown-up ones.
  const qreal dpr = tiles_.picture(0).devicePixelRatio();
  if (added)
    for (size_t i = 0; i < it->second.size(); ++i) {
      QImage& tile = it->second[i];
      tile = tiles_.picture(int(i)).scaled(QSize(pixels, pixels) * dpr, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      tile.setDevicePixelRatio(dpr);
    }
  return it->second;
}

const QPixmap& LevelPictures::of(int number, const LevelCells& cells) {
  // An unknown number creates an entry with a null picture, and the null test below forces a first
  // drawing even if the default cells happen to match.
  auto& [keptCells, picture] = kept_[number];
  if (!picture.isNull() && keptCells == cells) return picture;

  // The part of the board the level uses, with a cell of outside around it.
  int top = Board::Rows, bottom = -1, left = Board::Cols, right = -1;
  for (int r = 0; r < Board::Rows; ++r)
    for (int c = 0; c < Board::Cols; ++c)
      if (cells[size_t(r * Board::Cols + c)] != cell::Outside)
        top = std::min(top, r), bottom = std::max(bottom, r), left = std::min(left, c), right = std::max(right, c);
  // No used cell was found, so the corner cell stands in and the sizes below stay positive.
  if (bottom < 0) top = bottom = left = right = 0;
  top = std::max(0, top - 1), left = std::max(0, left - 1);
  bottom = std::min(Board::Rows - 1, bottom + 1), right = std::min(Board::Cols - 1, right + 1);
  const int rows = bottom - top + 1, cols = right - left + 1;
  // The tighter direction decides: 9 columns by 5 rows allow 176 / 9 = 19 and 154 / 5 = 30, so
  // cells are 19 pixels.
  const int size = std::clamp(std::min(Width / cols, Height / rows), 1, LargestCell);
  const auto& tiles = tilesOfSize(size);
  const int x0 = (Width - cols * size) / 2, y0 = (Height - rows * size) / 2;

  QImage image(QSize(Width, Height) * scaleOf(tiles), QImage::Format_RGB32);
  image.setDevicePixelRatio(scaleOf(tiles));
  QPainter p(&image);
  const QImage& outside = tiles[size_t(cell::pictureOf(cell::Outside))];
  // Starts at or before the edge but on the level's own grid, so the background lines up with the
  // cells. With size 19 and y0 = 29, rounding up gives two steps back, to -9.
  for (int y = y0 - size * ((y0 + size - 1) / size); y < Height; y += size)
    for (int x = x0 - size * ((x0 + size - 1) / size); x < Width; x += size) p.drawImage(x, y, outside);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      const int pic = cell::pictureOf(cells[size_t(r * Board::Cols + c)]);
      // A picture index of 0 or less is skipped and the background stays visible there.
      if (pic > 0) p.drawImage(x0 + (c - left) * size, y0 + (r - top) * size, tiles[size_t(pic)]);
    }
  p.end();
  keptCells = cells;
  picture = QPixmap::fromImage(image);
  return picture;
}

}  // namespace tavimo::assist
