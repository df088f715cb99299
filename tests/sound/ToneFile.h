/*
 * Computes a sine wave, the same on each channel, and writes it through libsndfile; false if
 * opening, writing or closing fails.
 */
#pragma once
// Wave files of a plain sine tone in any format libsndfile writes, for the player's tests.
#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

inline bool writeTone(const std::string& path, int format, int rate, int channels, double hz,
                      double seconds, double amplitude = 0.3) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  // A part of a frame is cut off: 0.25 seconds at 22050 Hz give 5512 frames.
  const auto frames = sf_count_t(seconds * rate);
  std::vector<double> pcm(size_t(frames) * size_t(channels));
  for (sf_count_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      pcm[size_t(i) * size_t(channels) + size_t(c)] =
          amplitude * std::sin(2 * M_PI * hz * double(i) / rate);
  const bool ok = sf_writef_double(f, pcm.data(), frames) == frames;
  // sf_close stands first so that it also runs after a short write.
  return sf_close(f) == 0 && ok;
}
