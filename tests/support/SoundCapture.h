#pragma once
// Reads back a source of the sound server (the test environment's "ci_capture", the monitor of
// its null sink) on a stream of our own, so tests and benches need no other sound library.
#include <QByteArray>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

class SoundCapture {
 public:
  // 44.1 kHz, mono, 16-bit; the server hands the samples over in pieces of about fragmentBytes.
  explicit SoundCapture(size_t fragmentBytes, const std::string& source = "ci_capture");
  ~SoundCapture();
  SoundCapture(const SoundCapture&) = delete;
  SoundCapture& operator=(const SoundCapture&) = delete;

  bool ok() const { return stream_ != nullptr; }
  // Where a piece of the samples begins in what takeAll returns, and when it reached this
  // process (steady clock, ns).
  struct Arrival {
    qsizetype offset;
    int64_t nanos;
  };
  // The samples that arrived since the last call; with arrivals, how they arrived.
  QByteArray takeAll(std::vector<Arrival>* arrivals = nullptr);

 private:
  static void arrived(pa_stream* s, size_t bytes, void* self);
  void close();

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  std::mutex mutex_;
  QByteArray data_;
  std::vector<Arrival> arrivals_;
};
