#include "KeyLayout.h"

#include "Piano.h"

namespace tavimo::piano {

namespace keylayout {

QRect keyTwips(int key) {
  int whitesBefore = 0;  // white keys to the left of key
  for (int k = 0; k < key; ++k)
    if (!Piano::isBlack(k)) ++whitesBefore;
  if (Piano::isBlack(key))
    return QRect(FirstLeft + WhiteStep * (whitesBefore - 1) + BlackOffset, Top, BlackWidth,
                 BlackHeight);
  return QRect(FirstLeft + WhiteStep * whitesBefore, Top, WhiteWidth, WhiteHeight);
}

}  // namespace keylayout

}  // namespace tavimo::piano
