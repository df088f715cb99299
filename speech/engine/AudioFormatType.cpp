/*
 * Numbers audio formats by their place in one rate table: the list counts upward through it, and
 * the lookup reverses that by division.
 */
#include "AudioFormatType.h"

namespace tavimo::speech {

namespace {

struct Rate {
  const char* label;
  int hz;
};
constexpr Rate Rates[] = {{"8", 8000},   {"11", 11025}, {"12", 12000}, {"16", 16000}, {"22", 22050},
                          {"24", 24000}, {"32", 32000}, {"44", 44100}, {"48", 48000}};

}  // namespace

const std::vector<AudioFormatEntry>& audioFormatEntries() {
  static const std::vector<AudioFormatEntry> entries = [] {
    std::vector<AudioFormatEntry> list;
    int type = 4;
    for (const Rate& r : Rates)
      for (const char* kind : {"8BitMono", "8BitStereo", "16BitMono", "16BitStereo"})
        list.push_back({QStringLiteral("SAFT%1kHz%2").arg(QLatin1String(r.label), QLatin1String(kind)), type++});
    return list;
  }();
  return entries;
}

std::optional<AudioFormatSpec> audioFormatOf(int type) {
  const int index = type - 4;
  // 36 is nine rates times four kinds; a row added to the table also needs this bound raised.
  if (index < 0 || index >= 36) return std::nullopt;
  AudioFormatSpec wanted;
  // Type 22 gives index 18: row 4 is 22050 Hz, remainder 2 means 16 bits, even means mono.
  wanted.rate = Rates[index / 4].hz;
  wanted.bits = (index % 4) < 2 ? 8 : 16;
  wanted.channels = (index % 2) == 0 ? 1 : 2;
  return wanted;
}

}  // namespace tavimo::speech
