#pragma once
// Plays PCM that a producer hands over on demand, through a stream of our own on the sound
// server: the server asks for data when it wants it, so nothing waits on a timer and only what
// the buffer holds lies between a new sample and the speaker. When the server goes away the
// output keeps taking data at the pace of real time (played into nothing) and opens a new
// stream as soon as the server is back.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "AudioDevice.h"
#include "AudioFormat.h"
#include "PulseStream.h"

namespace tavimo::platform {

class PushAudioOutput : public QObject {
  Q_OBJECT
 public:
  // Writes at most maxBytes of PCM into data; returns the bytes written (0 = nothing to play now).
  using Fill = std::function<qint64(char* data, qint64 maxBytes)>;

  explicit PushAudioOutput(QObject* parent = nullptr);
  ~PushAudioOutput() override;

  // Where fill runs: on this object's thread (the default), or straight on the sound server's
  // request, the quickest answer, for a fill that is safe on another thread (one that may come up
  // short hands over what it gets later with feedNow).
  void setFillOnAudioThread(bool on) { fillOnAudioThread_ = on; }
  // Lets the buffer grow up to maxBytes when the server runs dry (for a producer that always
  // fills, each time is a dropout): low latency where the machine allows it, few dropouts where not.
  // After calmMs without a dropout it steps back towards its size at start, more slowly each time
  // a step back had to be undone (from the next start).
  void setBufferGrowth(int maxBytes, int calmMs = 30000) {
    maxBufferBytes_ = maxBytes;
    calmMs_ = calmMs;
  }
  // The buffer holds at least this much (0: only what it needs), now and after a reopen; for a
  // time when an unbroken sound matters more than a quick one.
  void setBufferFloor(int bytes);
  // Without the server's timing reports (from the next start): framesPlayed() then counts only
  // what was handed over, and the stream wakes far less while it plays.
  void setTimingReports(bool on) { timingReports_ = on; }
  // Whether fed() follows each answer given on the audio thread (it does by default); a producer
  // that does not listen spares this thread a wake-up for every request.
  void setFedAfterRequests(bool on) { fedAfterRequests_ = on; }
  // How many pieces the server asks for the buffer in (from the next start): halves by default,
  // one plays while the other is filled; smaller pieces leave less waiting ahead of new sound.
  void setRequestParts(int parts) { requestParts_ = std::max(parts, 1); }

  // Opens the device; false, with errorText(), when there is no device or it cannot be opened.
  // bufferBytes is all that lies ahead of what is heard; periodMs how often a fill on this
  // thread looks for room besides the server's requests.
  bool start(const AudioDevice& device, const AudioFormat& format, Fill fill,
             int bufferBytes = 4096, int periodMs = 5);
  void stop();
  bool isRunning() const { return running_; }
  // Drops what the server still holds, keeping the output open (counted as played).
  void drop();
  // A producer with new data hands it over now instead of at the next request or period. With
  // the fill on the audio thread any thread may call it, and it fills there and then.
  void feedNow();
  QString errorText() const { return error_; }
  AudioFormat format() const { return format_; }

  // Frames handed to the sink, and frames already played (handed minus still buffered).
  qint64 framesWritten() const { return framesWritten_; }
  qint64 framesPlayed() const;
  // How often the server ran dry since start (for a producer that always fills, every one is a
  // dropout heard); a server that went away and came back counts from its return.
  int underruns() const;
  int bufferBytes() const;

  // The default output, or a null device when the machine has none; and all outputs.
  static AudioDevice defaultDevice();
  static QList<AudioDevice> outputDevices();

 signals:
  void fed();

 private:
  bool openStream(std::string& error);
  void answerRequest(PulseStream& stream, size_t bytes);  // on the stream's thread
  void feed();
  void playIntoNothing();
  void serverLost();
  void retry();

  std::unique_ptr<PulseStream> stream_;
  std::mutex streamMutex_;  // held while another thread feeds, and while stream_ is replaced
  PulseStream::StreamParams params_;
  bool fillOnAudioThread_ = false;
  int maxBufferBytes_ = 0;
  int calmMs_ = 30000;
  int floorBytes_ = 0;
  bool timingReports_ = true;
  bool fedAfterRequests_ = true;
  int requestParts_ = 2;
  bool running_ = false;
  QTimer timer_;   // the period of fills on this thread, and of playing into nothing
  QTimer retry_;   // while the server is away
  QElapsedTimer away_;
  qint64 awayFrames_ = 0;
  std::atomic<bool> wakePending_{false};
  std::atomic<bool> fedPending_{false};
  std::atomic<bool> prioritySet_{false};
  std::vector<char> scratch_;
  Fill fill_;
  AudioFormat format_;
  QString error_;
  std::atomic<qint64> framesWritten_{0};
  std::atomic<qint64> streamFrames_{0};  // handed to the current stream
  qint64 playedBefore_ = 0;              // frames counted as played before the current stream
};

}  // namespace tavimo::platform
