#include "BuiltInSynth.h"

#include <QAudioFormat>
#include <QThread>

#include "platform/PushAudioOutput.h"

BuiltInSynth::BuiltInSynth(Options options) : options_(std::move(options)) {}

BuiltInSynth::~BuiltInSynth() { close(); }

MidiResult BuiltInSynth::open(const QAudioDevice& device) {
  if (open_) return midierr::Allocated;
  if (!engine_.load(options_.soundFont)) return midierr::NoSoundFont;
  engine_.reset();
  QAudioFormat format;
  format.setSampleRate(SynthEngine::SampleRate);
  format.setChannelCount(2);
  format.setSampleFormat(QAudioFormat::Int16);
  output_ = std::make_unique<PushAudioOutput>();
  const bool started = output_->start(
      device, format,
      [this](char* data, qint64 maxBytes) {
        const int frames = int(maxBytes / 4);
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
  output_->stop();
  // The sound server finishes the stream on its own thread; letting it do so now keeps its last
  // callbacks out of the program's end, which may follow at once.
  QThread::msleep(40);
  output_.reset();
  engine_.reset();
  open_ = false;
}

MidiResult BuiltInSynth::send(uint32_t message) {
  return engine_.send(message) ? midierr::NoError : midierr::InvalidParam;
}
