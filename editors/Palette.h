#pragma once
// The seven palette images both editors show, Pic (0) ... (6), and the code each one selects.
#include <array>
#include <cstdint>

#include "game/CellCodes.h"

namespace tavimo::editors {

namespace palette {

constexpr int Count = 7;

constexpr std::array<int32_t, Count> Codes = {game::cell::Outside, game::cell::Floor,       game::cell::Target,
                                              game::cell::Wall,    game::cell::Box,         game::cell::BoxOnTarget,
                                              game::cell::ManStored};

constexpr int32_t codeOf(int index) { return index >= 0 && index < Count ? Codes[size_t(index)] : 0; }

}  // namespace palette

}  // namespace tavimo::editors
