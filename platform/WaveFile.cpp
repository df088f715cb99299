/*
 * Decodes a sound file through libsndfile into interleaved 16-bit samples. The header's rate and
 * channel count are checked first, then float frames are read in chunks and either kept channel
 * for channel or averaged to one. Failures return nothing and leave the reason in error, and the
 * owning pointer closes the file on every way out.
 */
#include "WaveFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tavimo::platform {

namespace {

constexpr sf_count_t ChunkFrames = 4096;

struct CloseFile {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

// Clamping first keeps an overshoot from wrapping round: 1.5 becomes 32767, and -1.0 becomes
// -32767.
int16_t toInt16(float v) { return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)); }

}  // namespace

std::optional<WaveSound> readWaveFile(const std::string& path, int maxChannels,
                                      std::string& error) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, CloseFile> file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    error = sf_strerror(nullptr);
    return std::nullopt;
  }
  if (info.channels <= 0 || info.samplerate < 1000 || info.samplerate > 384000) {
    error = "unsupported sample rate or channel count";
    return std::nullopt;
  }
  WaveSound sound;
  sound.rate = info.samplerate;
  sound.channels = info.channels <= maxChannels ? info.channels : 1;
  const size_t in = size_t(info.channels);
  // Read as float, which libsndfile scales alike for 8-bit, 24-bit and float data.
  std::vector<float> chunk(size_t(ChunkFrames) * in);
  for (;;) {
    const sf_count_t got = sf_readf_float(file.get(), chunk.data(), ChunkFrames);
    if (got <= 0) break;
    // Tested before the chunk is appended, in output samples, so a mixed-down frame counts as one.
    if (sound.samples.size() + size_t(got) * size_t(sound.channels) > MaxWaveSamples) {
      error = "the sound is too long (more than ten minutes)";
      return std::nullopt;
    }
    for (sf_count_t i = 0; i < got; ++i) {
      const float* frame = chunk.data() + size_t(i) * in;
      if (size_t(sound.channels) == in) {
        for (size_t c = 0; c < in; ++c) sound.samples.push_back(toInt16(frame[c]));
      } else {
        // The mean cannot exceed the loudest channel: 0.5 and -0.1 give 0.2, stored as 6553.
        float sum = 0;
        for (size_t c = 0; c < in; ++c) sum += frame[c];
        sound.samples.push_back(toInt16(sum / float(in)));
      }
    }
  }
  if (sound.samples.empty()) {
    error = "the file holds no sound";
    return std::nullopt;
  }
  return sound;
}

}  // namespace tavimo::platform
