#pragma once
// The 36 audio formats the trainer offers, numbered as the voice's format types (4 ... 39):
// nine rates, each with 8-bit mono, 8-bit stereo, 16-bit mono, 16-bit stereo.
#include <QString>
#include <optional>
#include <vector>

namespace tavimo::speech {

struct AudioFormatSpec {
  int rate = 22050;
  int bits = 16;
  int channels = 1;
  int bytesPerFrame() const { return bits / 8 * channels; }
};

struct AudioFormatEntry {
  QString name;  // "SAFT22kHz16BitMono"
  int type;      // 22
};

constexpr int DefaultFormatType = 22;  // SAFT22kHz16BitMono

const std::vector<AudioFormatEntry>& audioFormatEntries();
std::optional<AudioFormatSpec> audioFormatOf(int type);

}  // namespace tavimo::speech
