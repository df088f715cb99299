#include "BuiltInSynth.h"

#include <algorithm>

#include "platform/PushAudioOutput.h"

using namespace tavimo::platform;

namespace tavimo::piano {

BuiltInSynth::BuiltInSynth(Options options) : options_(std::move(options)) {}

BuiltInSynth::~BuiltInSynth() { close(); }

MidiResult BuiltInSynth::open(const AudioDevice& device) {
  if (open_) return midierr::Allocated;
  if (!engine_.load(options_.soundFont)) return midierr::NoSoundFont;
  engine_.reset();
  pending_.clear();
  AudioFormat format;
  format.setSampleRate(SynthEngine::SampleRate);
  format.setChannelCount(2);
  format.setSampleFormat(AudioFormat::Int16);
  output_ = std::make_unique<PushAudioOutput>();
  // Rendered straight on the server's request: a note is in the very next block it asks for,
  // and a busy window cannot make the sound drop out. FluidSynth takes notes from any thread.
  output_->setFillOnAudioThread(true);
  output_->setBufferGrowth(std::max(options_.maxBufferFrames, options_.bufferFrames) * 4);
  // In quarters the server keeps the buffer as asked (in halves it adds a piece of its own:
  // 128 frames became 172), and a new note waits behind less of it.
  output_->setRequestParts(4);
  // Nothing here asks what has been played: without the server's timing reports its main thread,
  // which relays every request and every write, has less to do for this stream, and a small
  // buffer runs dry less often.
  output_->setTimingReports(false);
  preferUnbrokenSound(unbroken_);
  const bool started = output_->start(
      device, format,
      [this](char* data, qint64 maxBytes) {
        const int frames = int(maxBytes / 4);
        pending_.drain([this](uint32_t message) { engine_.send(message); });
        engine_.render(reinterpret_cast<int16_t*>(data), frames);
        return qint64(frames) * 4;
      },
      options_.bufferFrames * 4, options_.periodMs);
  if (!started) {
    output_.reset();
    return midierr::NoAudioOutput;
  }
  open_ = true;
  return midierr::NoError;
}

void BuiltInSynth::close() {
  if (!open_) return;
  output_.reset();
  engine_.reset();
  open_ = false;
}

void BuiltInSynth::preferUnbrokenSound(bool on) {
  unbroken_ = on;
  if (output_) output_->setBufferFloor(on ? options_.songBufferFrames * 4 : 0);
}

MidiResult BuiltInSynth::send(uint32_t message) {
  if (!isChannelMessage(message)) return midierr::InvalidParam;
  // While the sound runs, the renderer takes the message at the start of its next block.
  if (open_) return pending_.push(message) ? midierr::NoError : midierr::SynthFailed;
  return engine_.send(message) ? midierr::NoError : midierr::InvalidParam;
}

}  // namespace tavimo::piano
