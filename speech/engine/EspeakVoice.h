#pragma once
// The real voice: espeak-ng synthesis (in the engine's worker process) played through a push-mode
// audio sink, or written into a WAV file. Every event carries the sample where it happens and
// is released on this thread when the sink has played that sample. The sink is filled on its own
// thread, and by the engine's thread the moment samples arrive, so the first ones never wait
// for this thread.
#include <QTimer>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "AudioFormatType.h"
#include "EspeakEngine.h"
#include "SpeechVoice.h"
#include "platform/PushAudioOutput.h"

struct sf_private_tag;

namespace tavimo::speech {

class PcmConverter;
class SynthStream;
struct StreamEvent;

class EspeakVoice : public SpeechVoice {
  Q_OBJECT
 public:
  // installFolder: the folder the voice reports as its own (ending with a separator).
  explicit EspeakVoice(QString installFolder, QObject* parent = nullptr);
  ~EspeakVoice() override;

  QStringList voiceDescriptions() override;
  VoiceStatus setVoice(int index) override;
  QStringList audioOutputDescriptions() override;
  VoiceStatus setAudioOutput(int index) override;
  void setDefaultAudioOutput() override;
  int rate() const override { return rate_; }
  void setRate(int rate) override;
  int volume() const override { return volume_; }
  void setVolume(int volume) override;
  VoiceStatus setFormat(int formatType) override;

  VoiceStatus speak(const QString& text, int flags) override;
  void pause() override;
  void resume() override;
  VoiceStatus skipSentences(int count) override;
  void waitUntilDone() override;

  VoiceStatus setOutputFile(const QString& path, int formatType) override;
  void closeOutputFile() override;
  QString installFolder() const override { return installFolder_; }

  // Words per minute of a rate -10 ... 10.
  static int wordsPerMinute(int rate);

 signals:
  void idle();             // the last queued stream has ended
  void streamAudioHanded();  // a stream's first samples went to the sink (told on that thread)
  // An event was released this long after the sink had played its sample (for the bench).
  void releasedLate(double ms);

 private:
  struct Queued {
    int number;
    std::shared_ptr<SynthStream> stream;
    QString voice;
    bool waited = false;  // the Speak waits for it and returns its failure
  };
  struct Playing;
  // Lets the engine thread tell this voice that samples have arrived, as long as it lives.
  struct ArrivalNotice {
    std::mutex mutex;
    EspeakVoice* voice = nullptr;
  };

  VoiceStatus startOutput();
  qint64 fill(char* data, qint64 maxBytes);  // on any thread
  void pump();
  void pumpFile();
  void startNext();
  void finishCurrent();
  void failCurrent(const QString& error);
  void purge();
  // From here the stream plays on at inSample, which is this output frame (by default the next
  // one handed over).
  void anchor(qint64 inSample, std::optional<qint64> outFrame = std::nullopt);
  void applySkip();
  qint64 heardSample() const;
  void release(const StreamEvent& e);
  qint64 bytesAt(qint64 sample) const;
  const AudioFormatSpec& currentSpec() const { return file_ ? fileSpec_ : format_; }
  bool speechToFile() const { return file_ != nullptr; }

  QString installFolder_;
  QList<EngineVoice> voices_;
  int voiceIndex_ = 0;
  tavimo::platform::AudioDevice device_;  // null: the default output
  AudioFormatSpec format_;
  int rate_ = 0;
  std::atomic<int> volume_{100};
  std::atomic<bool> paused_{false};
  bool blocking_ = false;  // inside waitUntilDone
  int nextStream_ = 1;
  QString lastVoice_;
  QString waitedError_;  // the failure of the stream a waiting Speak is waiting for

  sf_private_tag* file_ = nullptr;
  AudioFormatSpec fileSpec_;
  qint64 fileFrames_ = 0;

  std::shared_ptr<ArrivalNotice> notice_;
  std::deque<Queued> queue_;
  // Held by the fill and by this thread where it changes what the fill reads or writes: which
  // stream plays and its read position, converter and converted samples. Never held while
  // calling out_, whose lock the fill runs under.
  std::mutex audioMutex_;
  std::unique_ptr<Playing> playing_;
  qint64 framesHanded_ = 0;  // to the output since it started
  platform::PushAudioOutput out_;
  QTimer pumpTimer_;
};

}  // namespace tavimo::speech
