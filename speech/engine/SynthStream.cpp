/*
 * Collects a stream's samples and events on the engine's side, through audio, event and finished,
 * while the player copies samples with read and fetches events with takeEventsUpTo. A word,
 * sentence or phoneme is held back until its successor or the end of the stream settles its length
 * or duration; add then files it by its sample. Both sides share this state under mutex_, while
 * arrivedMutex_ guards the arrival notice alone. The call to finished has to come last, because it
 * files what is still held.
 */
#include "SynthStream.h"

#include <algorithm>
#include <QRegularExpression>
#include <cmath>
#include <utility>

#include "Visemes.h"
#include "platform/Numbers.h"

using namespace tavimo::platform;

namespace tavimo::speech {

namespace {
constexpr int LevelWindowMs = 100;
}

SynthStream::SynthStream(QString text, int rate) : text_(std::move(text)), rate_(rate) {}

// Takes the same path as engine speech, so a wave file gets audio level events too, but no words
// or sentences.
std::shared_ptr<SynthStream> SynthStream::fromSamples(std::vector<short> samples, int rate) {
  auto s = std::make_shared<SynthStream>(QString(), rate);
  s->audio(samples.data(), int(samples.size()));
  s->finished({});
  return s;
}

// The caller holds mutex_. An event goes behind those of the same sample, so a phoneme stays ahead
// of its viseme. One that comes late, say for sample 100 when events up to 500 have been taken,
// lands at taken_ and is delivered by the next take.
void SynthStream::add(const StreamEvent& e) {
  // Never before what the reader has taken, so no event is taken twice.
  const auto at = std::upper_bound(events_.begin() + qint64(taken_), events_.end(), e.sample,
                                   [](qint64 s, const StreamEvent& x) { return s < x.sample; });
  events_.insert(at, e);
}

// The notice must not call this itself: audio holds the same non-recursive mutex while the notice
// runs, so the thread would block on itself.
void SynthStream::setSamplesArrived(std::function<void()> arrived) {
  std::lock_guard lock(arrivedMutex_);
  arrived_ = std::move(arrived);
}

bool SynthStream::audio(const short* samples, int count) {
  bool tell = false;
  {
    std::lock_guard lock(mutex_);
    // Taking the flag and clearing it in one step gives one notice each time the reader runs dry,
    // not one for every block of samples.
    tell = std::exchange(readerWaits_, false);
    addSamplesLocked(samples, count);
  }
  // mutex_ is free again here, so the notice can call read, which locks it.
  if (tell) {
    std::lock_guard lock(arrivedMutex_);
    if (arrived_) arrived_();
  }
  return !cancelled();
}

void SynthStream::addSamplesLocked(const short* samples, int count) {
  samples_.insert(samples_.end(), samples, samples + count);
  const qint64 window = qint64(rate_) * LevelWindowMs / 1000;
  // Each full window gives one event at its first sample. At 22050 samples per second a window is
  // 2205 samples: a first block of 5000 gives events at 0 and 2205 and leaves 590 for the next
  // call. A shorter rest at the end of the stream gives none.
  while (qint64(samples_.size()) - levelFrom_ >= window) {
    int peak = 0;
    for (qint64 i = levelFrom_; i < levelFrom_ + window; ++i) peak = std::max(peak, std::abs(int(samples_[size_t(i)])));
    StreamEvent level;
    level.kind = StreamEvent::AudioLevel;
    level.sample = levelFrom_;
    // The peak as a percentage of full scale: 16384 gives 50. The samples were widened to int
    // before abs, so -32768 counts as 32768 and gives 100.
    level.level = peak * 100 / 32768;
    add(level);
    levelFrom_ += window;
  }
}

bool SynthStream::event(const EngineEvent& e) {
  std::lock_guard lock(mutex_);
  switch (e.kind) {
    case EngineEvent::Word: {
      if (word_) {
        // The engine reads short words together with the next one ("on the"): the earlier
        // word's highlight then covers everything up to this word.
        const int end = word_->position + word_->length;
        // In "on the mat", with "on" at 0 and the next event at 7, the text between is " the", so
        // the length grows from 2 to 6. In "on, the" only a comma lies between and the length
        // stays 2.
        if (e.position > end) {
          int last = e.position;
          while (last > end && text_.at(last - 1).isSpace()) --last;
          QString between = text_.mid(end, last - end);
          static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
          // Without this the letters of a tag name would pass for a spoken word.
          between.remove(tag);
          if (std::any_of(between.begin(), between.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            word_->length = last - word_->position;
        }
        add(*word_);
      }
      StreamEvent w;
      w.kind = StreamEvent::Word;
      w.sample = e.sample;
      w.position = e.position;
      w.length = e.length;
      word_ = w;
      break;
    }
    case EngineEvent::Sentence: {
      if (sentence_) {
        // The length reaches to the start of the next sentence, so it includes the blanks between
        // them.
        sentence_->length = std::max(0, e.position - sentence_->position);
        add(*sentence_);
      }
      StreamEvent s;
      s.kind = StreamEvent::Sentence;
      s.sample = e.sample;
      s.position = e.position;
      sentence_ = s;
      // The start is noted at once, though the event waits, so sentenceStarts already includes the
      // sentence being received.
      sentences_.push_back(e.sample);
      break;
    }
    case EngineEvent::Mark: {
      StreamEvent m;
      m.kind = StreamEvent::Bookmark;
      m.sample = e.sample;
      m.bookmark = e.name;
      m.bookmarkId = int(num::toInt16(num::leadingNumber(e.name.toStdString())));
      add(m);
      break;
    }
    case EngineEvent::Phoneme: {
      if (phoneme_) {
        // Samples to milliseconds: 2205 samples at 22050 per second are 100 ms.
        const int duration = int((e.sample - phoneme_->sample) * 1000 / rate_);
        StreamEvent p;
        p.kind = StreamEvent::Phoneme;
        p.sample = phoneme_->sample;
        p.duration = duration;
        p.current = phoneIdOf(phoneme_->name);
        p.next = phoneIdOf(e.name);
        add(p);
        // The viseme keeps the phoneme's sample and duration; only the kind and the two ids
        // change.
        StreamEvent v = p;
        v.kind = StreamEvent::Viseme;
        v.current = visemeOfPhoneme(phoneme_->name);
        v.next = visemeOfPhoneme(e.name);
        add(v);
      }
      phoneme_ = e;
      break;
    }
    case EngineEvent::ClauseEnd: {
      StreamEvent c;
      c.kind = StreamEvent::EnginePrivate;
      c.sample = e.sample;
      c.position = e.position;
      add(c);
      break;
    }
  }
  return !cancelled();
}

// Files what no successor will complete. The last word keeps the length the engine gave, the last
// sentence ends at the last character that is not blank, and the last phoneme lasts until
// endSample with 0 as its next id.
void SynthStream::finishPendingLocked(qint64 endSample) {
  if (word_) add(*word_);
  if (sentence_) {
    int end = int(text_.size());
    while (end > sentence_->position && text_.at(end - 1).isSpace()) --end;
    sentence_->length = std::max(0, end - sentence_->position);
    add(*sentence_);
  }
  if (phoneme_) {
    StreamEvent p;
    p.kind = StreamEvent::Phoneme;
    p.sample = phoneme_->sample;
    p.duration = int(std::max<qint64>(0, endSample - phoneme_->sample) * 1000 / rate_);
    p.current = phoneIdOf(phoneme_->name);
    add(p);
    StreamEvent v = p;
    v.kind = StreamEvent::Viseme;
    v.current = visemeOfPhoneme(phoneme_->name);
    add(v);
  }
  word_.reset();
  sentence_.reset();
  phoneme_.reset();
}

void SynthStream::finished(const QString& error) {
  std::lock_guard lock(mutex_);
  // Done before complete_ is set and under the same lock, so a reader that sees the stream
  // complete can also take its last events.
  finishPendingLocked(qint64(samples_.size()));
  error_ = error;
  complete_ = true;
}

int SynthStream::read(qint64 from, short* into, int max) const {
  std::lock_guard lock(mutex_);
  // Noted under the lock that audio appends under, so samples cannot slip in between finding
  // nothing and asking for the notice.
  if (from >= qint64(samples_.size())) readerWaits_ = true;
  if (from < 0 || from >= qint64(samples_.size())) return 0;
  const int n = int(std::min<qint64>(max, qint64(samples_.size()) - from));
  std::copy_n(samples_.begin() + from, n, into);
  return n;
}

bool SynthStream::complete() const {
  std::lock_guard lock(mutex_);
  return complete_;
}

qint64 SynthStream::sampleCount() const {
  std::lock_guard lock(mutex_);
  return qint64(samples_.size());
}

QString SynthStream::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

// Taken events stay in the list and only the index moves on, which lets seekEvents go back and
// deliver them again.
std::vector<StreamEvent> SynthStream::takeEventsUpTo(qint64 upTo) {
  std::lock_guard lock(mutex_);
  std::vector<StreamEvent> out;
  while (taken_ < events_.size() && events_[taken_].sample <= upTo) out.push_back(events_[taken_++]);
  return out;
}

void SynthStream::seekEvents(qint64 sample) {
  std::lock_guard lock(mutex_);
  // Finds the first event at or after sample, so events exactly there are delivered. Seeking
  // forward passes over the ones between.
  taken_ = size_t(std::lower_bound(events_.begin(), events_.end(), sample,
                                   [](const StreamEvent& x, qint64 s) { return x.sample < s; }) -
                  events_.begin());
}

std::vector<qint64> SynthStream::sentenceStarts() const {
  std::lock_guard lock(mutex_);
  return sentences_;
}

}  // namespace tavimo::speech
