#pragma once
// Mono 16-bit speech made into an output format: resampled with libsoxr, scaled by the volume,
// reduced to 8-bit steps for the 8-bit formats, copied to every channel. Output is 16-bit
// interleaved (the sink plays 8-bit formats as 16-bit: 8-bit output clicks on some servers).
#include <vector>

#include "AudioFormatType.h"

struct soxr;

namespace tavimo::speech {

class PcmConverter {
 public:
  PcmConverter(int inRate, const AudioFormatSpec& out);
  ~PcmConverter();
  PcmConverter(const PcmConverter&) = delete;
  PcmConverter& operator=(const PcmConverter&) = delete;

  // Appends the converted frames of in to out; flush once after the last input.
  void convert(const short* in, int count, double gain, std::vector<short>& out);
  void flush(double gain, std::vector<short>& out);
  double ratio() const { return ratio_; }  // output frames per input sample

 private:
  void put(const short* mono, size_t frames, double gain, std::vector<short>& out) const;

  AudioFormatSpec out_;
  double ratio_;
  soxr* soxr_ = nullptr;
  std::vector<short> scratch_;
};

}  // namespace tavimo::speech
