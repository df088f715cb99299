/*
 * Makes mono samples into interleaved output frames in up to two steps: soxr changes the rate into
 * scratch_, then put scales, limits and copies each sample to the channels. Without a resampler,
 * convert goes straight to put and flush has nothing to add.
 */
#include "PcmConverter.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>

namespace tavimo::speech {

PcmConverter::PcmConverter(int inRate, const AudioFormatSpec& out)
    : out_(out), ratio_(double(out.rate) / inRate) {
  if (inRate != out.rate) {
    const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    soxr_ = soxr_create(inRate, out.rate, 1, &error, &io, &quality, nullptr);
    if (error) soxr_ = nullptr;
  }
}

PcmConverter::~PcmConverter() {
  if (soxr_) soxr_delete(soxr_);
}

void PcmConverter::put(const short* mono, size_t frames, double gain, std::vector<short>& out) const {
  out.reserve(out.size() + frames * size_t(out_.channels));
  for (size_t i = 0; i < frames; ++i) {
    int v = int(std::lround(mono[i] * gain));
    v = std::clamp(v, -32768, 32767);
    // Keeps the upper 8 bits by rounding down to a multiple of 256: 1000 becomes 768 and -1
    // becomes -256.
    if (out_.bits == 8) v = (v >> 8) << 8;
    for (int c = 0; c < out_.channels; ++c) out.push_back(short(v));
  }
}

void PcmConverter::convert(const short* in, int count, double gain, std::vector<short>& out) {
  if (!soxr_) {
    put(in, size_t(count), gain, out);
    return;
  }
  // Room for the expected frames and 64 more: 441 samples at ratio 2 get 946 places.
  scratch_.resize(size_t(count * ratio_) + 64);
  size_t done = 0;
  soxr_process(soxr_, in, size_t(count), nullptr, scratch_.data(), scratch_.size(), &done);
  put(scratch_.data(), done, gain, out);
}

void PcmConverter::flush(double gain, std::vector<short>& out) {
  if (!soxr_) return;
  scratch_.resize(4096);
  // The null input tells soxr that the input has ended, so it gives out the frames it still holds,
  // at most 4096 a round, until a round brings none.
  for (;;) {
    size_t done = 0;
    soxr_process(soxr_, nullptr, 0, nullptr, scratch_.data(), scratch_.size(), &done);
    if (done == 0) break;
    put(scratch_.data(), done, gain, out);
  }
}

}  // namespace tavimo::speech
