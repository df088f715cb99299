#pragma once
// What a level's solution asks of a child beyond walking each box straight to a target: a box
// pushed further from the target it ends on, or two boxes that must go in a certain order (one
// crosses the cell another has to leave first, or the target another settles on later).
#include <string_view>

#include "game/LevelFile.h"

namespace tavimo::tools {

struct Insight {
  bool legal = false;   // the moves play and end with every box on a target
  int awayPushes = 0;   // pushes that take a box further from its own final target
  int orders = 0;       // ordered pairs of boxes, as above
  bool needsThought() const { return legal && awayPushes + orders > 0; }
};

Insight insightOf(const game::LevelCells& cells, std::string_view moves);

}  // namespace tavimo::tools
