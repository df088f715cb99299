#pragma once
// Where each of the 65 keys sits, in twips within the piano window: white keys 240 apart and
// overlapping by 15, each black key 180 to the right of the white key before it.
#include <QRect>

namespace tavimo::piano {

namespace keylayout {

constexpr int Top = 1380;
constexpr int WhiteWidth = 255, WhiteHeight = 1035, WhiteStep = 240, FirstLeft = 120;
constexpr int BlackWidth = 135, BlackHeight = 615, BlackOffset = 180;

// Left, top, width and height of key i in twips.
QRect keyTwips(int key);

}  // namespace keylayout

}  // namespace tavimo::piano
