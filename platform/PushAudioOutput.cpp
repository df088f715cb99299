#include "PushAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <pthread.h>
#include <sched.h>

namespace tavimo::platform {

PushAudioOutput::PushAudioOutput(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &PushAudioOutput::feed);
  connect(&retry_, &QTimer::timeout, this, &PushAudioOutput::retry);
}

PushAudioOutput::~PushAudioOutput() { stop(); }

namespace {

constexpr int RetryMs = 200;  // how often a lost server is looked for

// The thread that answers the server's requests is worth a real-time slot where the system
// grants one: a busy machine then delays it far less than the buffer lasts. Without the right,
// it stays as it is.
void raiseThreadPriority() {
  sched_param p{};
  p.sched_priority = std::min(10, sched_get_priority_max(SCHED_RR));
  pthread_setschedparam(pthread_self(), SCHED_RR, &p);
}

std::optional<PulseStream::Sample> sampleOf(AudioFormat::SampleFormat f) {
  switch (f) {
    case AudioFormat::UInt8: return PulseStream::Sample::UInt8;
    case AudioFormat::Int16: return PulseStream::Sample::Int16;
    case AudioFormat::Int32: return PulseStream::Sample::Int32;
    case AudioFormat::Float: return PulseStream::Sample::Float;
    default: return std::nullopt;
  }
}

}  // namespace

AudioDevice PushAudioOutput::defaultDevice() {
  const QList<AudioDevice> outputs = pulseOutputs();
  for (const AudioDevice& d : outputs)
    if (d.isDefault()) return d;
  return outputs.value(0);
}

QList<AudioDevice> PushAudioOutput::outputDevices() { return pulseOutputs(); }

bool PushAudioOutput::start(const AudioDevice& device, const AudioFormat& format, Fill fill,
                            int bufferBytes, int periodMs) {
  stop();
  error_.clear();
  if (device.isNull()) {
    error_ = tr("no audio output device");
    return false;
  }
  const auto sample = sampleOf(format.sampleFormat());
  if (!sample || !format.isValid()) {
    error_ = tr("the audio format is not supported");
    return false;
  }
  format_ = format;
  fill_ = std::move(fill);
  const size_t frame = size_t(format.bytesPerFrame());
  params_.sample = *sample;
  params_.rate = format.sampleRate();
  params_.channels = format.channelCount();
  params_.bufferBytes = std::max(size_t(std::max(bufferBytes, 0)), 2 * frame) / frame * frame;
  params_.requestBytes =
      std::max(frame, params_.bufferBytes / size_t(requestParts_) / frame * frame);
  params_.frameBytes = frame;
  params_.timing = timingReports_;
  params_.maxBufferBytes = size_t(std::max(maxBufferBytes_, 0)) / frame * frame;
  params_.calmNanos = int64_t(std::max(calmMs_, 1)) * 1'000'000;
  // The default output is the server's default, whatever it is called after a restart.
  params_.sink = device.isDefault() ? std::string() : device.id().toStdString();
  framesWritten_ = 0;
  playedBefore_ = 0;
  std::string why;
  if (!openStream(why)) {
    error_ = tr("the audio output \"%1\" cannot be opened").arg(device.description());
    fill_ = nullptr;
    return false;
  }
  running_ = true;
  timer_.setInterval(periodMs);
  if (!fillOnAudioThread_) {
    timer_.start();
    feed();
  }
  return true;
}

bool PushAudioOutput::openStream(std::string& error) {
  auto stream = std::make_unique<PulseStream>();
  PulseStream* s = stream.get();
  const auto request = [this, s](size_t bytes) {
    // Only the stream's own thread: feedNow answers on the producer's.
    if (fillOnAudioThread_ && !prioritySet_.exchange(true)) raiseThreadPriority();
    answerRequest(*s, bytes);
  };
  const auto lost = [this] {
    QMetaObject::invokeMethod(this, &PushAudioOutput::serverLost, Qt::QueuedConnection);
  };
  streamFrames_ = 0;
  prioritySet_ = false;  // a new stream answers on a new thread
  params_.floorBytes = size_t(floorBytes_) / params_.frameBytes * params_.frameBytes;
  bool ok = s->open(params_, request, lost, error);
  if (!ok && !params_.sink.empty()) {
    // A named output that is gone after a restart: the server's default instead.
    PulseStream::StreamParams anyOutput = params_;
    anyOutput.sink.clear();
    ok = s->open(anyOutput, request, lost, error);
  }
  if (ok) {
    std::lock_guard lock(streamMutex_);
    stream_ = std::move(stream);
  }
  return ok;
}

void PushAudioOutput::stop() {
  timer_.stop();
  retry_.stop();
  {
    std::lock_guard lock(streamMutex_);
    stream_.reset();  // what the server still holds is dropped at once
    fill_ = nullptr;
  }
  running_ = false;
}

void PushAudioOutput::drop() {
  if (!stream_) return;
  stream_->lock();
  stream_->flush();
  stream_->unlock();
}

qint64 PushAudioOutput::framesPlayed() const {
  if (!stream_) return framesWritten_;
  stream_->lock();
  const int64_t queued = stream_->queuedMicros();
  const qint64 written = streamFrames_;
  stream_->unlock();
  const qint64 queuedFrames = qint64(std::llround(double(queued) * format_.sampleRate() / 1e6));
  return playedBefore_ + std::clamp<qint64>(written - queuedFrames, 0, written);
}

int PushAudioOutput::underruns() const {
  if (!stream_) return 0;
  stream_->lock();
  const int n = stream_->underruns();
  stream_->unlock();
  return n;
}

void PushAudioOutput::setBufferFloor(int bytes) {
  floorBytes_ = std::max(bytes, 0);
  if (!stream_) return;
  stream_->lock();
  stream_->setBufferFloor(size_t(floorBytes_));
  stream_->unlock();
}

int PushAudioOutput::bufferBytes() const {
  if (!stream_) return int(params_.bufferBytes);
  stream_->lock();
  const size_t n = stream_->bufferBytes();
  stream_->unlock();
  return int(n);
}

void PushAudioOutput::answerRequest(PulseStream& stream, size_t bytes) {
  if (!fillOnAudioThread_) {
    if (!wakePending_.exchange(true))
      QMetaObject::invokeMethod(
          this,
          [this] {
            wakePending_ = false;
            feed();
          },
          Qt::QueuedConnection);
    return;
  }
  const size_t frame = size_t(format_.bytesPerFrame());
  bytes = bytes / frame * frame;
  scratch_.resize(bytes);
  const qint64 n = fill_(scratch_.data(), qint64(bytes)) / qint64(frame) * qint64(frame);
  if (n <= 0) return;
  stream.write(scratch_.data(), size_t(n));
  // A short answer plays at once instead of waiting for what the server starts with.
  if (size_t(n) < bytes) stream.trigger();
  streamFrames_ += n / qint64(frame);
  framesWritten_ += n / qint64(frame);
  if (fedAfterRequests_ && !fedPending_.exchange(true))
    QMetaObject::invokeMethod(
        this,
        [this] {
          fedPending_ = false;
          emit fed();
        },
        Qt::QueuedConnection);
}

void PushAudioOutput::feedNow() {
  if (!fillOnAudioThread_) return feed();
  std::lock_guard lock(streamMutex_);
  if (!stream_) return;
  stream_->lock();
  if (const size_t room = stream_->writableBytes(); room > 0) answerRequest(*stream_, room);
  stream_->unlock();
}

void PushAudioOutput::feed() {
  if (!running_) return;
  if (!stream_) {
    playIntoNothing();
    return;
  }
  if (fillOnAudioThread_) return;
  const qint64 frame = format_.bytesPerFrame();
  stream_->lock();
  const qint64 room = qint64(stream_->writableBytes()) / frame * frame;
  stream_->unlock();
  if (room <= 0) return;
  scratch_.resize(size_t(room));
  const qint64 n = fill_(scratch_.data(), room) / frame * frame;
  if (!stream_) return;  // the fill stopped the output
  if (n > 0) {
    stream_->lock();
    stream_->write(scratch_.data(), size_t(n));
    // The producer has no more for now: the last short piece of a sound must not wait for more.
    if (n < room) stream_->trigger();
    stream_->unlock();
    streamFrames_ += n / frame;
    framesWritten_ += n / frame;
  }
  emit fed();
}

void PushAudioOutput::playIntoNothing() {
  // The producer goes on at the pace of real time, so what waits for sound to be heard does
  // not wait for the server.
  const qint64 due = away_.nsecsElapsed() * format_.sampleRate() / 1000000000 - awayFrames_;
  if (due <= 0) return;
  const qint64 frame = format_.bytesPerFrame();
  scratch_.resize(size_t(due * frame));
  const qint64 n = fill_(scratch_.data(), due * frame) / frame;
  awayFrames_ += due;
  if (n > 0) framesWritten_ += n;
  emit fed();
}

void PushAudioOutput::serverLost() {
  if (!running_ || !stream_) return;
  {
    std::lock_guard lock(streamMutex_);
    stream_.reset();
  }
  away_.start();
  awayFrames_ = 0;
  timer_.start();
  retry_.start(RetryMs);
}

void PushAudioOutput::retry() {
  std::string why;
  playedBefore_ = framesWritten_;
  if (!openStream(why)) return;
  retry_.stop();
  if (fillOnAudioThread_) timer_.stop();
  feed();
}

}  // namespace tavimo::platform
