#pragma once
// Small pictures of levels drawn with the game's own tiles, the level's walls as large as the
// picture allows. Each level is drawn once and kept; it is drawn again only when its cells
// have changed (a design saved over it).
#include <QImage>
#include <QPixmap>
#include <array>
#include <map>
#include <utility>

#include "game/LevelFile.h"
#include "game/TileSet.h"

namespace tavimo::assist {

class LevelPictures {
 public:
  static constexpr int Width = 176, Height = 154;

  explicit LevelPictures(const game::TileSet& tiles) : tiles_(tiles) {}

  const QPixmap& of(int number, const game::LevelCells& cells);

 private:
  const std::array<QImage, 14>& tilesOfSize(int pixels);

  const game::TileSet& tiles_;
  std::map<int, std::array<QImage, 14>> scaled_;  // by cell size
  std::map<int, std::pair<game::LevelCells, QPixmap>> kept_;
};

}  // namespace tavimo::assist
