// Writes the puzzle's sound effects (16-bit mono WAV) into the folder given, normally
// data/sound. Its output is committed; run it again after changing a recipe.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Effects.h"

using namespace tavimo::tools;

// Clamping comes before scaling because a sample beyond full scale would not fit a short. For
// example, 0.5 becomes 16384 and 1.7 becomes 32767.
static bool writeWav(const std::filesystem::path& file, const synth::Buffer& b) {
  SF_INFO info{};
  info.samplerate = synth::kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(file.string().c_str(), SFM_WRITE, &info);
  if (!f) return false;
  std::vector<short> pcm(b.size());
  for (size_t i = 0; i < b.size(); ++i)
    pcm[i] = short(std::lround(std::clamp(b[i], -1.0f, 1.0f) * 32767));
  const bool ok = sf_writef_short(f, pcm.data(), sf_count_t(pcm.size())) == sf_count_t(pcm.size());
  // sf_close comes first so the file is closed even after a short write.
  return sf_close(f) == 0 && ok;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTPUT-FOLDER\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  // With ec this call does not throw; if the folder cannot be made, the first writeWav fails and
  // ends the run.
  std::filesystem::create_directories(dir, ec);
  for (const auto& [name, sound] : effects::all()) {
    if (!writeWav(dir / name, sound)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", (dir / name).string().c_str());
      return 1;
    }
    // Length follows from the sample count: step() has 1654 samples, printed as 75 ms.
    std::printf("%-12s %5.0f ms\n", name.c_str(), 1000.0 * double(sound.size()) / synth::kRate);
  }
  return 0;
}
