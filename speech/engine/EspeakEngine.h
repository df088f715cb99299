#pragma once
// The program's espeak-ng. It runs in a worker process of its own (speech/worker), so that a
// text on which the library crashes fails only that request; a new worker is started at once.
// One engine thread talks to the worker; everything here hands work to that thread.
#include <QList>
#include <QStringList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace tavimo::speech {

// A voice as the engine speaks it: one espeak-ng voice, or a Mandarin voice for Han runs with
// another voice for the rest of the text.
struct EngineVoice {
  QString description;
  QString name;       // espeak-ng voice name (with variant), for the whole text or its Han runs
  QString otherName;  // when set: the voice for everything that is not Han
  bool mixed() const { return !otherName.isEmpty(); }
};

// An installed espeak-ng voice, as the library lists it.
struct InstalledVoice {
  QString name;        // e.g. "English (America)"
  QString identifier;  // e.g. "gmw/en-US"
  QString language;    // e.g. "en-us", the first of its languages
  QStringList languages;
};

struct SynthRequest {
  QString text;
  EngineVoice voice;
  int wordsPerMinute = 175;
  bool markup = false;            // SSML
  bool speakPunctuation = false;
};

// What the engine reports, stamped with the sample (22050 Hz) where it happens.
// Positions and lengths are UTF-16 units of the request's text.
struct EngineEvent {
  enum Kind { Word, Sentence, Mark, Phoneme, ClauseEnd };
  Kind kind = Word;
  qint64 sample = 0;
  int position = 0;
  int length = 0;
  QString name;  // mark name or phoneme mnemonic
};

// Receives a request's output on the engine thread. Returning false stops the synthesis.
class SynthSink {
 public:
  virtual ~SynthSink() = default;
  virtual bool audio(const short* samples, int count) = 0;
  virtual bool event(const EngineEvent& event) = 0;
  virtual void finished(const QString& error) = 0;
  // Set from any thread: the request is not wanted any more.
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }

 private:
  std::atomic<bool> cancelled_{false};
};

class EspeakEngine {
 public:
  static constexpr int SampleRate = 22050;

  static EspeakEngine& instance();

  // The installed voices in the library's order; empty when espeak-ng cannot start.
  QList<InstalledVoice> installedVoices();
  // Why espeak-ng could not start, or empty.
  QString startError();

  // Queues a request; the sink hears from the engine thread.
  void synthesize(SynthRequest request, std::shared_ptr<SynthSink> sink);
  // Runs a request and waits for it; the sink hears from the engine thread meanwhile.
  void synthesizeAndWait(const SynthRequest& request, SynthSink& sink);

  // The worker process now running, or -1.
  qint64 workerProcessId();

  ~EspeakEngine();

 private:
  EspeakEngine();
  void post(std::function<void()> job);
  void runOnWorker(std::function<void()> job);  // and wait

  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace tavimo::speech
