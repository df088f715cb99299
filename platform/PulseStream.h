#pragma once
// One playback stream on the sound server, with a connection and a thread of its own: the
// server asks for data when it wants it (the request runs on that thread, with the stream's lock
// held), and a lost server is told once, so the owner can open a new stream when it is back.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "BufferGrowth.h"

struct pa_buffer_attr;
struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace tavimo::platform {

class PulseStream {
 public:
  enum class Sample { UInt8, Int16, Int32, Float };
  struct StreamParams {
    Sample sample = Sample::Int16;
    int rate = 44100;
    int channels = 2;
    size_t bufferBytes = 4096;   // what the server holds ahead of what is heard, its own part included
    size_t requestBytes = 1024;  // the smallest piece it asks for
    std::string sink;            // a sink by name, or empty for the server's default
    size_t frameBytes = 4;
    // Above bufferBytes: the buffer grows up to this when the server runs dry again soon after
    // a dropout, so a machine too busy for the small buffer drops out a few times rather than all
    // along, and comes back after calm stretches (see BufferGrowth).
    size_t maxBufferBytes = 0;
    int64_t calmNanos = 30'000'000'000;  // the first calm stretch before a step back
    size_t floorBytes = 0;  // the buffer holds at least this much (see setBufferFloor)
    // The server's timing reports, which queuedMicros needs; they come every few milliseconds
    // after each write, so a stream that never asks for them is better off without.
    bool timing = true;
  };
  // Runs on the stream's thread with the lock held: the server wants this many bytes more.
  using Request = std::function<void(size_t bytes)>;
  // Runs on the stream's thread once the server or the stream has gone.
  using Lost = std::function<void()>;

  PulseStream() = default;
  ~PulseStream();
  PulseStream(const PulseStream&) = delete;
  PulseStream& operator=(const PulseStream&) = delete;

  // Connects and starts the stream, waiting at most a second; false, with the reason, otherwise.
  bool open(const StreamParams& params, Request request, Lost lost, std::string& error);
  // Drops what is queued at once and lets the server go.
  void close();
  bool isOpen() const { return stream_ != nullptr; }

  // The stream's lock, held by every call below from any thread but the stream's own.
  void lock();
  void unlock();
  size_t writableBytes();
  void write(const void* data, size_t bytes);
  // Plays what is queued even if it is less than the server waits for before starting.
  void trigger();
  // Drops what is queued, keeping the stream: what is written next is heard at once.
  void flush();
  // Microseconds of sound written but not yet heard (interpolated between the server's
  // reports); 0 once everything has been played.
  int64_t queuedMicros();
  // How often the server has run dry since the stream opened, and the buffer now.
  int underruns() const { return underruns_; }
  size_t bufferBytes() const { return appliedBytes_; }
  // The buffer holds at least this much from now on (0: only what it needs).
  void setBufferFloor(size_t bytes);

 private:
  static void contextState(pa_context* c, void* self);
  static void streamState(pa_stream* s, void* self);
  static void streamRequest(pa_stream* s, size_t bytes, void* self);
  static void streamUnderflow(pa_stream* s, void* self);
  void tellLost();

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  Request request_;
  Lost lost_;
  bool lostTold_ = false;
  size_t targetBytes() const;
  pa_buffer_attr bufferAttr(size_t bytes) const;
  void applyBuffer();

  StreamParams params_;
  BufferGrowth growth_;
  size_t floorBytes_ = 0;
  size_t appliedBytes_ = 0;  // the larger of the two, as last asked of the server
  bool dry_ = false;  // the server has played everything written so far
  int underruns_ = 0;
};

}  // namespace tavimo::platform
