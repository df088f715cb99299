/*
 * Records from a PulseAudio source on the library's own thread and lets the test's thread collect
 * the samples. The constructor connects a context, then a stream, and waits for each to become
 * ready; if a step fails it closes everything, which leaves stream_ null and ok() false. From then
 * on the read callback appends to data_ and arrivals_ under mutex_, and takeAll empties both under
 * the same mutex.
 */
#include "SoundCapture.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <thread>

namespace {

constexpr auto OpenTimeout = std::chrono::seconds(2);

}  // namespace

SoundCapture::SoundCapture(size_t fragmentBytes, const std::string& source) {
  loop_ = pa_threaded_mainloop_new();
  if (!loop_) return;
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Tavimo capture");
  // With no server running, the connection fails instead of starting one.
  if (!context_ || pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
      pa_threaded_mainloop_start(loop_) < 0) {
    close();
    return;
  }
  // One deadline serves both waits, so context and stream together get two seconds.
  const auto deadline = std::chrono::steady_clock::now() + OpenTimeout;
  const auto waitFor = [&](auto settled) {
    for (;;) {
      // Locked only while the state is read: the loop's thread needs the lock to make progress
      // between two looks.
      pa_threaded_mainloop_lock(loop_);
      const int state = settled();
      pa_threaded_mainloop_unlock(loop_);
      if (state != 0 || std::chrono::steady_clock::now() > deadline) return state > 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  // 1: ready, -1: failed, 0: still on its way.
  bool ready = waitFor([this] {
    const pa_context_state_t s = pa_context_get_state(context_);
    return s == PA_CONTEXT_READY ? 1 : PA_CONTEXT_IS_GOOD(s) ? 0 : -1;
  });
  pa_threaded_mainloop_lock(loop_);
  if (ready) {
    const pa_sample_spec format{PA_SAMPLE_S16LE, 44100, 1};
    stream_ = pa_stream_new(context_, "capture", &format, nullptr);
  }
  if (stream_) {
    pa_stream_set_read_callback(stream_, &SoundCapture::arrived, this);
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    // These three concern playback only; for recording, fragsize sets the size of the pieces.
    attr.tlength = attr.prebuf = attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(fragmentBytes);
    if (pa_stream_connect_record(stream_, source.c_str(), &attr, PA_STREAM_ADJUST_LATENCY) < 0)
      ready = false;
  }
  pa_threaded_mainloop_unlock(loop_);
  ready = ready && stream_ && waitFor([this] {
    const pa_stream_state_t s = pa_stream_get_state(stream_);
    return s == PA_STREAM_READY ? 1 : PA_STREAM_IS_GOOD(s) ? 0 : -1;
  });
  if (!ready) close();
}

SoundCapture::~SoundCapture() { close(); }

// Everything is let go in the loop's lock and the loop is stopped only then: a reply the loop is
// still handling never meets a context that is half gone.
void SoundCapture::close() {
  // Makes a second call harmless, such as the destructor's after a failed constructor.
  if (!loop_) return;
  pa_threaded_mainloop_lock(loop_);
  if (stream_) {
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
  if (context_) {
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
  pa_threaded_mainloop_unlock(loop_);
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
  loop_ = nullptr;
}

QByteArray SoundCapture::takeAll(std::vector<Arrival>* arrivals) {
  std::lock_guard<std::mutex> hold(mutex_);
  QByteArray all;
  all.swap(data_);
  if (arrivals) arrivals->swap(arrivals_);
  arrivals_.clear();
  return all;
}

void SoundCapture::arrived(pa_stream* s, size_t, void* self) {
  auto* me = static_cast<SoundCapture*>(self);
  const void* data = nullptr;
  size_t bytes = 0;
  while (pa_stream_readable_size(s) > 0 && pa_stream_peek(s, &data, &bytes) == 0 && bytes > 0) {
    {
      std::lock_guard<std::mutex> hold(me->mutex_);
      // The offset is the buffer's size before the append: with 512 bytes waiting, the next piece
      // starts at 512. After takeAll, offsets begin at 0 again.
      me->arrivals_.push_back(
          {me->data_.size(), std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1)});
      // A hole in the recording (data null) was silence.
      if (data) me->data_.append(static_cast<const char*>(data), qsizetype(bytes));
      else me->data_.append(qsizetype(bytes), '\0');
    }
    // A hole has to be dropped too, or the next peek would return it again.
    pa_stream_drop(s);
  }
}
