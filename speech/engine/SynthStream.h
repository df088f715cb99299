#pragma once
// One speech stream: the samples and events that the engine thread receives, read by the GUI
// thread as the audio plays. Events are finished here (durations, sentence lengths, phoneme and
// viseme pairs) and kept in the order of their samples.
#include <QString>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "EspeakEngine.h"

namespace tavimo::speech {

struct StreamEvent {
  enum Kind { Word, Sentence, Bookmark, Phoneme, Viseme, AudioLevel, EnginePrivate };
  Kind kind = Word;
  qint64 sample = 0;
  int position = 0;  // Word, Sentence; EnginePrivate: the end of the clause
  int length = 0;
  QString bookmark;
  int bookmarkId = 0;
  int duration = 0;  // ms
  int next = 0, current = 0;  // phone ids or visemes
  int level = 0;
};

class SynthStream : public SynthSink {
 public:
  // text: what the positions index; rate: samples per second.
  SynthStream(QString text, int rate);
  // A stream of ready samples (a wave file), complete at once.
  static std::shared_ptr<SynthStream> fromSamples(std::vector<short> samples, int rate);

  // Worker side.
  bool audio(const short* samples, int count) override;
  bool event(const EngineEvent& event) override;
  void finished(const QString& error) override;

  // Runs on the engine thread when samples arrive and the reader has read all before them, so
  // the reader can play them at once instead of at its next look. Cleared, it is not running.
  void setSamplesArrived(std::function<void()> arrived);

  // Reader side.
  int rate() const { return rate_; }
  int read(qint64 from, short* into, int max) const;  // samples copied
  bool complete() const;
  qint64 sampleCount() const;
  QString error() const;
  // The events not yet taken whose samples are at most upTo, in order.
  std::vector<StreamEvent> takeEventsUpTo(qint64 upTo);
  // Playing goes on from sample: later takes start with the first event there.
  void seekEvents(qint64 sample);
  // Samples where sentences begin, in order.
  std::vector<qint64> sentenceStarts() const;

 private:
  void add(const StreamEvent& e);
  void addSamplesLocked(const short* samples, int count);
  void finishPendingLocked(qint64 endSample);

  const QString text_;
  const int rate_;
  std::mutex arrivedMutex_;  // held while the notice runs, so clearing it waits for that
  std::function<void()> arrived_;
  mutable std::mutex mutex_;
  mutable bool readerWaits_ = true;  // the reader found nothing more to read
  std::vector<short> samples_;
  std::vector<StreamEvent> events_;
  size_t taken_ = 0;  // events before this index have been taken
  std::vector<qint64> sentences_;
  bool complete_ = false;
  QString error_;
  // Waiting for what follows them.
  std::optional<StreamEvent> word_, sentence_;
  std::optional<EngineEvent> phoneme_;
  qint64 levelFrom_ = 0;
};

}  // namespace tavimo::speech
