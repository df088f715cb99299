/*
 * Sets or clears the addressed speak flags and keeps the other bits: unchecking IsXML turns 11
 * into 19.
 */
#include "SpeakFlags.h"

namespace tavimo::speech {

int32_t SetFlagBit(int value, int32_t flags, int32_t bit) {
  return value != 0 ? (flags | bit) : (flags & ~bit);
}

int32_t SetXmlBits(int value, int32_t flags) {
  return value != 0 ? ((flags & ~16) | 8) : ((flags & ~8) | 16);
}

}  // namespace tavimo::speech
