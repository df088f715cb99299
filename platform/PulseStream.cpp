/*
 * Runs one playback stream on a threaded PulseAudio loop, whose lock guards the state shared
 * between callers and the server's callbacks. Opening connects the context, then the stream, and
 * only then arms the loss report. From there the server's requests drive the data, while
 * underflows and calm stretches move the buffer target, which is sent to the server when it
 * changes. Closing detaches the callbacks before it tears down stream, context and loop, in that
 * order.
 */
#include "PulseStream.h"

#include <pulse/pulseaudio.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <thread>

namespace tavimo::platform {

namespace {

constexpr auto OpenTimeout = std::chrono::seconds(1);

pa_sample_format_t sampleFormat(PulseStream::Sample s) {
  switch (s) {
    case PulseStream::Sample::UInt8: return PA_SAMPLE_U8;
    case PulseStream::Sample::Int16: return PA_SAMPLE_S16LE;
    case PulseStream::Sample::Int32: return PA_SAMPLE_S32LE;
    case PulseStream::Sample::Float: return PA_SAMPLE_FLOAT32LE;
  }
  // Reached only by a value outside the enumerators.
  return PA_SAMPLE_S16LE;
}

// Settled means ready or failed, so a refused connection ends the wait early; the caller must
// still check which of the two it was.
bool contextSettled(pa_context_state_t s) {
  return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s);
}
bool streamSettled(pa_stream_state_t s) { return s == PA_STREAM_READY || !PA_STREAM_IS_GOOD(s); }

int64_t nowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

PulseStream::~PulseStream() { close(); }

void PulseStream::lock() { pa_threaded_mainloop_lock(loop_); }
void PulseStream::unlock() { pa_threaded_mainloop_unlock(loop_); }

bool PulseStream::open(const StreamParams& params, Request request, Lost lost, std::string& error) {
  close();
  // Everything up to the loop's start is set without the lock, since no other thread exists yet.
  request_ = std::move(request);
  params_ = params;
  BufferGrowth::Rule rule;
  rule.baseBytes = params.bufferBytes;
  rule.maxBytes = params.maxBufferBytes;
  rule.frameBytes = params.frameBytes;
  rule.calmNanos = params.calmNanos;
  growth_ = BufferGrowth(rule, nowNanos());
  floorBytes_ = params.floorBytes;
  // Needs params_, growth_ and floorBytes_ in place. The same figure goes out with the connect
  // below, so applyBuffer later sends only real changes.
  appliedBytes_ = targetBytes();
  lostTold_ = false;
  dry_ = false;
  underruns_ = 0;
  loop_ = pa_threaded_mainloop_new();
  const std::string name = QCoreApplication::applicationName().toStdString();
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), name.empty() ? "Tavimo" : name.c_str());
  pa_context_set_state_callback(context_, &PulseStream::contextState, this);
  // Never start a server of our own: without one there is simply no sound.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
      pa_threaded_mainloop_start(loop_) < 0) {
    // The reason is read before close(), which releases the context it comes from.
    error = pa_strerror(pa_context_errno(context_));
    close();
    return false;
  }
  // Waits in short naps rather than on the loop's signal, so a server that never answers
  // cannot hold the caller longer than the timeout.
  const auto deadline = std::chrono::steady_clock::now() + OpenTimeout;
  // Both waits share one deadline, so a slow context leaves less time for the stream. The lock is
  // dropped between looks, because the loop's thread needs it to make progress.
  const auto waitFor = [&](auto settled) {
    for (;;) {
      lock();
      const bool done = settled();
      unlock();
      if (done || std::chrono::steady_clock::now() > deadline) return done;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  };
  bool ok = waitFor([this] { return contextSettled(pa_context_get_state(context_)); });
  lock();
  // Read again under the lock: settled may have meant failed, and the state can change after the
  // wait lets go.
  ok = ok && pa_context_get_state(context_) == PA_CONTEXT_READY;
  if (ok) {
    const pa_sample_spec ss{sampleFormat(params.sample), uint32_t(params.rate), uint8_t(params.channels)};
    pa_channel_map map;
    pa_channel_map_init_auto(&map, unsigned(params.channels), PA_CHANNEL_MAP_DEFAULT);
    stream_ = pa_stream_new(context_, name.empty() ? "Tavimo" : name.c_str(), &ss, &map);
    ok = stream_ != nullptr;
  }
  if (ok) {
    pa_stream_set_state_callback(stream_, &PulseStream::streamState, this);
    pa_stream_set_write_callback(stream_, &PulseStream::streamRequest, this);
    pa_stream_set_underflow_callback(stream_, &PulseStream::streamUnderflow, this);
    const pa_buffer_attr attr = bufferAttr(appliedBytes_);
    const auto flags = pa_stream_flags_t(
        PA_STREAM_ADJUST_LATENCY |
        (params.timing ? PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE : 0));
    ok = pa_stream_connect_playback(stream_, params.sink.empty() ? nullptr : params.sink.c_str(),
                                    &attr, flags, nullptr, nullptr) == 0;
  }
  unlock();
  ok = ok && waitFor([this] { return streamSettled(pa_stream_get_state(stream_)); });
  lock();
  ok = ok && pa_stream_get_state(stream_) == PA_STREAM_READY;
  if (ok) lost_ = std::move(lost);  // told from now on; a failing open answers for itself
  else error = pa_strerror(pa_context_errno(context_));
  unlock();
  if (!ok) close();
  return ok;
}

// Must not run on the stream's own thread, so neither callback may call it: stopping the loop
// waits for that thread to end. Without a loop it does nothing, so repeated calls are harmless.
void PulseStream::close() {
  if (!loop_) return;
  lock();
  request_ = nullptr;
  lost_ = nullptr;
  if (stream_) {
    // Detached first, because disconnecting itself changes the state and would otherwise report a
    // loss.
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
  // Released before the stop, which waits for a thread that may itself be waiting for this lock.
  unlock();
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
  loop_ = nullptr;
}

size_t PulseStream::writableBytes() {
  if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY) return 0;
  const size_t n = pa_stream_writable_size(stream_);
  // The library reports failure as size_t(-1), which would otherwise pass for enormous room.
  return n == size_t(-1) ? 0 : n;
}

void PulseStream::write(const void* data, size_t bytes) {
  if (!stream_ || bytes == 0) return;
  // With no free callback the library copies the data, so the caller may reuse its buffer at once.
  pa_stream_write(stream_, data, bytes, nullptr, 0, PA_SEEK_RELATIVE);
  dry_ = false;
}

void PulseStream::trigger() {
  if (!stream_) return;
  // Letting go of the operation does not cancel it; nobody waits for the result.
  if (pa_operation* o = pa_stream_trigger(stream_, nullptr, nullptr)) pa_operation_unref(o);
}

void PulseStream::flush() {
  if (!stream_) return;
  if (pa_operation* o = pa_stream_flush(stream_, nullptr, nullptr)) pa_operation_unref(o);
  dry_ = true;
}

int64_t PulseStream::queuedMicros() {
  pa_usec_t t = 0;
  int negative = 0;
  // Once the server has run dry, the sink's own latency that the estimate still counts has been
  // played out too.
  if (!stream_ || dry_ || pa_stream_get_latency(stream_, &t, &negative) < 0 || negative) return 0;
  return int64_t(t);
}

// A dying connection can fail both context and stream, hence the flag. While lost_ is unset,
// during open(), the flag stays clear, so a later loss is still told.
void PulseStream::tellLost() {
  if (lostTold_ || !lost_) return;
  lostTold_ = true;
  lost_();
}

void PulseStream::contextState(pa_context* c, void* self) {
  if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(c))) static_cast<PulseStream*>(self)->tellLost();
}

void PulseStream::streamState(pa_stream* s, void* self) {
  if (!PA_STREAM_IS_GOOD(pa_stream_get_state(s))) static_cast<PulseStream*>(self)->tellLost();
}

void PulseStream::streamUnderflow(pa_stream*, void* self) {
  auto* me = static_cast<PulseStream*>(self);
  me->dry_ = true;
  ++me->underruns_;
  if (me->growth_.dropout(nowNanos())) me->applyBuffer();
}

void PulseStream::setBufferFloor(size_t bytes) {
  floorBytes_ = bytes;
  applyBuffer();
}

// The larger of grown size and floor, cut to whole frames: 10000 bytes with 6-byte frames become
// 1666 frames, 9996 bytes.
size_t PulseStream::targetBytes() const {
  const size_t frame = std::max<size_t>(1, params_.frameBytes);
  return std::max(growth_.bytes(), floorBytes_) / frame * frame;
}

pa_buffer_attr PulseStream::bufferAttr(size_t bytes) const {
  const size_t frame = std::max<size_t>(1, params_.frameBytes);
  pa_buffer_attr attr;
  attr.maxlength = uint32_t(-1);
  attr.tlength = uint32_t(bytes);
  // A larger buffer is asked for in eighths: it is refilled long before it runs low, so a server
  // that answers late under load still finds most of it there. Playing starts, and restarts
  // after a gap, with the first piece.
  attr.prebuf = uint32_t(std::max(params_.requestBytes, bytes / 8 / frame * frame));
  attr.minreq = attr.prebuf;
  attr.fragsize = uint32_t(-1);
  return attr;
}

void PulseStream::applyBuffer() {
  const size_t bytes = targetBytes();
  // Without a stream appliedBytes_ stays as it was; open() works out its own target.
  if (!stream_ || bytes == appliedBytes_) return;
  appliedBytes_ = bytes;
  const pa_buffer_attr attr = bufferAttr(bytes);
  if (pa_operation* o = pa_stream_set_buffer_attr(stream_, &attr, nullptr, nullptr))
    pa_operation_unref(o);
}

void PulseStream::streamRequest(pa_stream*, size_t bytes, void* self) {
  auto* me = static_cast<PulseStream*>(self);
  // Calm is checked here because requests keep coming while sound plays, so no timer is needed.
  if (me->growth_.stepBackWhenCalm(nowNanos())) me->applyBuffer();
  if (me->request_) me->request_(bytes);
}

}  // namespace tavimo::platform
