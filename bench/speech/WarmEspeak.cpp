// The speech bench's yardstick: espeak-ng kept initialised in a process of its own, reading lines
// on its standard input and speaking each at once, its samples written the moment the library
// hands them over into a sound stream opened as the trainer's voice opens its own. Prints "done"
// when a line has been played out. Run by bench_speech_latency, not by itself.
#include <espeak-ng/speak_lib.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "platform/PulseStream.h"

using namespace tavimo::platform;

namespace {

PulseStream* out = nullptr;

// Blocks until every sample is in the stream: the library runs far ahead of real time.
void play(const short* samples, size_t count) {
  const auto* bytes = reinterpret_cast<const char*>(samples);
  size_t left = count * sizeof(short);
  while (left > 0) {
    out->lock();
    const size_t n = std::min(left, out->writableBytes() / 2 * 2);
    out->write(bytes, n);
    if (n > 0) out->trigger();
    out->unlock();
    bytes += n;
    left -= n;
    if (left > 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
}

int onSynth(short* wav, int count, espeak_EVENT*) {
  if (wav && count > 0) play(wav, size_t(count));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* voice = argc > 1 ? argv[1] : "en-us";
  // As the trainer's voice: 50 ms pieces from the library; 22050 Hz mono, 40 ms in the server,
  // asked for (and started with) in halves of that.
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 50, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0) return 1;
  espeak_SetSynthCallback(onSynth);
  if (espeak_SetVoiceByName(voice) != EE_OK) return 1;
  PulseStream stream;
  PulseStream::StreamParams params;
  params.sample = PulseStream::Sample::Int16;
  params.rate = 22050;
  params.channels = 1;
  params.bufferBytes = 1764;
  params.requestBytes = 882;
  std::string error;
  if (!stream.open(params, [](size_t) {}, [] {}, error)) {
    std::fprintf(stderr, "warm_espeak: %s\n", error.c_str());
    return 1;
  }
  out = &stream;
  std::string line;
  while (std::getline(std::cin, line)) {
    espeak_Synth(line.c_str(), line.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    for (;;) {
      stream.lock();
      const bool played = stream.queuedMicros() == 0;
      stream.unlock();
      if (played) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("done\n");
    std::fflush(stdout);
  }
  return 0;
}
