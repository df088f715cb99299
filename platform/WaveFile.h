#pragma once
// Sound files read whole but in bounded pieces: the length a header claims is never trusted,
// the data is read until it ends, and a sound longer than the limit is refused.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::platform {

struct WaveSound {
  std::vector<int16_t> samples;  // interleaved frames
  int rate = 0;
  int channels = 0;
  size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

// Ten minutes of 48 kHz stereo: enough for any sound the program plays, and a bound on memory.
constexpr size_t MaxWaveSamples = size_t(48000) * 2 * 600;

// Any file libsndfile reads (WAV, AIFF, FLAC ...) as 16-bit samples, whatever its sample format.
// A file with more channels than maxChannels is mixed down to mono. Nothing, with the reason in
// error, when the file cannot be read, holds no sound, or is longer than MaxWaveSamples.
std::optional<WaveSound> readWaveFile(const std::string& path, int maxChannels,
                                      std::string& error);

}  // namespace tavimo::platform
