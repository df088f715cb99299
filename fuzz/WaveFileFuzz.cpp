// A sound file of any bytes, read as the sound effects (up to stereo) and the speech trainer
// (mono) read theirs: either a clear refusal, or a bounded sound whose frames fit its channels.
#include "FuzzSupport.h"
#include "platform/WaveFile.h"

using namespace tavimo::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path =
      scratchFile("sound.wav", std::string_view(reinterpret_cast<const char*>(data), size));
  for (const int maxChannels : {2, 1}) {
    std::string error;
    const std::optional<WaveSound> sound = readWaveFile(path, maxChannels, error);
    if (!sound) {
      FUZZ_CHECK(!error.empty());
      continue;
    }
    FUZZ_CHECK(sound->channels >= 1 && sound->channels <= maxChannels);
    FUZZ_CHECK(sound->rate >= 1000 && sound->rate <= 384000);
    FUZZ_CHECK(!sound->samples.empty() && sound->samples.size() <= MaxWaveSamples);
    FUZZ_CHECK(sound->samples.size() % size_t(sound->channels) == 0);
  }
  return 0;
}
