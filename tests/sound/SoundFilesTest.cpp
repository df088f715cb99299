// The shipped sound effects: valid 16-bit mono wave files, short, audible but soft, starting
// and ending quietly (no click), and each one its own sound.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// maxSeconds is an inclusive limit: an effect exactly that long still passes.
struct Effect {
  const char* name;
  double maxSeconds;
};

const Effect kEffects[] = {{"move.wav", 0.1}, {"pushbox.wav", 0.25}, {"nomove.wav", 0.25},
                           {"over.wav", 1.5}, {"click.wav", 0.05},   {"backbox.wav", 0.25},
                           {"retry.wav", 0.4}};

struct Wave {
  SF_INFO info{};
  std::vector<float> samples;
};

// Reads the whole file as floats. libsndfile scales 16-bit samples to the range -1 to 1, so the
// limits in the tests are fractions of full scale. False if the file does not open or holds fewer
// frames than its header says.
bool load(const std::filesystem::path& file, Wave& w) {
  SNDFILE* f = sf_open(file.string().c_str(), SFM_READ, &w.info);
  if (!f) return false;
  w.samples.resize(size_t(w.info.frames) * size_t(std::max(1, w.info.channels)));
  const sf_count_t got = sf_readf_float(f, w.samples.data(), w.info.frames);
  sf_close(f);
  return got == w.info.frames;
}

class ShippedEffect : public ::testing::TestWithParam<Effect> {};

TEST_P(ShippedEffect, IsShortSoftAndAudible) {
  const Effect e = GetParam();
  // The effect is checked under both roots, so a good file in one cannot hide a bad or absent one
  // in the other.
  for (const char* root : {TAVIMO_SOURCE_DIR "/data", TAVIMO_BIN_DIR}) {
    const auto file = std::filesystem::path(root) / "sound" / e.name;
    SCOPED_TRACE(file.string());
    Wave w;
    ASSERT_TRUE(load(file, w)) << sf_strerror(nullptr);
    EXPECT_EQ(w.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(w.info.channels, 1);
    EXPECT_TRUE(w.info.samplerate == 22050 || w.info.samplerate == 44100);
    const double seconds = double(w.info.frames) / w.info.samplerate;
    EXPECT_GT(seconds, 0.01);
    EXPECT_LE(seconds, e.maxSeconds);

    float peak = 0;
    double energy = 0;
    for (float s : w.samples) {
      peak = std::max(peak, std::abs(s));
      energy += double(s) * s;
    }
    EXPECT_GT(peak, 0.1f) << "too quiet";
    EXPECT_LT(peak, 0.6f) << "not soft";
    // Root mean square over the whole file. A lone click passes the peak check but not this one: a
    // single sample of 0.5 among 4410 gives about 0.0075.
    EXPECT_GT(std::sqrt(energy / double(w.samples.size())), 0.01) << "hardly any sound";
    EXPECT_LT(std::abs(w.samples.front()), 0.02f) << "starts with a click";
    EXPECT_LT(std::abs(w.samples.back()), 0.02f) << "ends with a click";
  }
}

// gtest takes no dot in a test name, so the extension is cut off: move.wav becomes move.
INSTANTIATE_TEST_SUITE_P(Sound, ShippedEffect, ::testing::ValuesIn(kEffects), [](const auto& info) {
  std::string n = info.param.name;
  return n.substr(0, n.find('.'));
});

TEST(ShippedEffects, AreAllDifferent) {
  std::vector<std::vector<float>> sounds;
  for (const Effect& e : kEffects) {
    Wave w;
    ASSERT_TRUE(load(std::filesystem::path(TAVIMO_SOURCE_DIR "/data/sound") / e.name, w));
    sounds.push_back(w.samples);
  }
  // b starts after a, so a pair is compared once and no sound with itself: 7 effects make 21
  // comparisons.
  for (size_t a = 0; a < sounds.size(); ++a)
    for (size_t b = a + 1; b < sounds.size(); ++b)
      EXPECT_NE(sounds[a], sounds[b]) << kEffects[a].name << " and " << kEffects[b].name;
}

}  // namespace
