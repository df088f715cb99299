/*
 * Speaks queued texts and wave files in turn, to an audio device or into a WAV file, and reports
 * words, sentences and other events along the way. speak() puts a SynthStream in the queue; the
 * engine thread fills it when it carries text. pump(), run by a timer and by the output's feeding,
 * starts the front entry, releases its events and ends it. For a device, fill() pulls samples on
 * the audio thread; for a file, pumpFile() does so within pump(). audioMutex_ guards what fill()
 * shares with the rest: the playing stream and the count of frames handed over.
 */
#include "EspeakVoice.h"

#include <sndfile.h>

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <utility>

#include "PcmConverter.h"
#include "SynthStream.h"
#include "TextDecoding.h"
#include "VoiceCatalogue.h"
#include "platform/WaveFile.h"

using namespace tavimo::platform;

namespace tavimo::speech {

// The stream at the front of the queue while it plays. The pair anchorIn and anchorOut ties a
// place in the input to a place in the output, and positions are worked out from it. A jump or a
// new output therefore needs a new pair, which anchor() sets.
struct EspeakVoice::Playing {
  int number = 0;
  std::shared_ptr<SynthStream> stream;
  std::unique_ptr<PcmConverter> converter;
  qint64 inPos = 0;      // next input sample to convert
  qint64 anchorIn = 0;   // input sample ...
  qint64 anchorOut = 0;  // ... that is this sink frame
  // Set once the input has ended and the converter has given up its tail. Samples may still wait
  // in pending, so this alone does not mean that the stream is over.
  bool flushed = false;
  bool handed = false;
  int skipTo = -1;  // a sentence the synthesis has not reached yet
  std::vector<short> pending;  // converted, interleaved, not yet handed to the sink
};

namespace {

constexpr int PumpMs = 5;

// The trainer's bookmark element, made espeak-ng's mark of the same length so that every
// position after it still indexes the text as given.
QString withMarks(const QString& text) {
  static const QRegularExpression bookmark(
      QStringLiteral(R"(<bookmark\s+mark\s*=\s*("[^"]*"|'[^']*')\s*/>)"),
      QRegularExpression::CaseInsensitiveOption);
  QString out = text;
  auto it = bookmark.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    QString mark = QStringLiteral("<mark name=%1").arg(m.captured(1));
    // Spaces fill the gap before the closing "/>". For <bookmark mark="a"/>, 20 characters long,
    // the new start <mark name="a" has 14, so 20 - 14 - 2 = 4 spaces are added. The shortest match
    // already leaves 4, so the count is not negative.
    mark += QString(int(m.capturedLength()) - int(mark.size()) - 2, ' ') + QStringLiteral("/>");
    // The offsets come from matches in the unchanged text. They stay right in the edited copy only
    // because each replacement has the length of what it replaces.
    out.replace(m.capturedStart(), m.capturedLength(), mark);
  }
  return out;
}

bool readWave(const QString& path, std::vector<short>& samples, int& rate, QString& error) {
  std::string why;
  std::optional<WaveSound> sound = readWaveFile(QFile::encodeName(path).toStdString(), 1, why);
  if (!sound) {
    error = QStringLiteral("cannot play \"%1\": %2").arg(path, QString::fromStdString(why));
    return false;
  }
  samples = std::move(sound->samples);
  rate = sound->rate;
  return true;
}

}  // namespace

EspeakVoice::EspeakVoice(QString installFolder, QObject* parent)
    : SpeechVoice(parent), installFolder_(std::move(installFolder)), notice_(std::make_shared<ArrivalNotice>()) {
  // The notice is shared with the callbacks given to streams, so it can outlive this object. They
  // reach the voice only through this pointer, under the notice's mutex.
  notice_->voice = this;
  voices_ = voiceCatalogue(EspeakEngine::instance().installedVoices());
  format_ = *audioFormatOf(DefaultFormatType);
  out_.setFillOnAudioThread(true);
  pumpTimer_.setTimerType(Qt::PreciseTimer);
  pumpTimer_.setInterval(PumpMs);
  connect(&pumpTimer_, &QTimer::timeout, this, &EspeakVoice::pump);
  connect(&out_, &PushAudioOutput::fed, this, &EspeakVoice::pump);
}

EspeakVoice::~EspeakVoice() {
  {
    // Taking the mutex waits for a callback that is just using the voice; later ones find null and
    // do nothing. This has to come before the members are torn down.
    std::lock_guard lock(notice_->mutex);
    notice_->voice = nullptr;
  }
  for (Queued& q : queue_) q.stream->cancel();
  out_.stop();
  closeOutputFile();
}

int EspeakVoice::wordsPerMinute(int rate) {
  // The engine's range: 80 (slowest) ... 175 (normal) ... 450 (fast).
  const double r = std::clamp(rate, -10, 10) / 10.0;
  // Geometric steps on either side of 175, so equal steps of rate change the speed by equal
  // factors. Rate 5 gives 175 * sqrt(450/175), about 281 words a minute; rate -5 gives about 118.
  return int(std::lround(r < 0 ? 175 * std::pow(80.0 / 175, -r) : 175 * std::pow(450.0 / 175, r)));
}

QStringList EspeakVoice::voiceDescriptions() {
  QStringList list;
  for (const EngineVoice& v : voices_) list << v.description;
  return list;
}

VoiceStatus EspeakVoice::setVoice(int index) {
  if (index < 0 || index >= voices_.size())
    return VoiceStatus::failure(QStringLiteral("There is no voice number %1.").arg(index));
  voiceIndex_ = index;
  return {};
}

QStringList EspeakVoice::audioOutputDescriptions() {
  QStringList list;
  for (const AudioDevice& d : PushAudioOutput::outputDevices()) list << d.description();
  return list;
}

VoiceStatus EspeakVoice::setAudioOutput(int index) {
  // The list is read afresh, so the index counts in the devices present now, which may differ from
  // those last described to the caller.
  const QList<AudioDevice> outputs = PushAudioOutput::outputDevices();
  if (index < 0 || index >= outputs.size())
    return VoiceStatus::failure(QStringLiteral("There is no audio output number %1.").arg(index));
  device_ = outputs[index];
  out_.stop();  // reopened on the new device when speech needs it
  return {};
}

void EspeakVoice::setDefaultAudioOutput() {
  // A null device makes startOutput() ask for the default at the time it opens, so a later change
  // of default is picked up at the next start.
  device_ = AudioDevice();
  out_.stop();
}

// Read when speak() builds its request, so a change affects only texts queued afterwards. The
// volume is applied during conversion instead and also reaches speech already under way.
void EspeakVoice::setRate(int rate) { rate_ = std::clamp(rate, -10, 10); }
void EspeakVoice::setVolume(int volume) { volume_ = std::clamp(volume, 0, 100); }

VoiceStatus EspeakVoice::setFormat(int formatType) {
  const auto wanted = audioFormatOf(formatType);
  if (!wanted) return VoiceStatus::failure(QStringLiteral("The audio format %1 is not supported.").arg(formatType));
  out_.stop();  // first: the fill reads the format
  format_ = *wanted;
  return {};
}

VoiceStatus EspeakVoice::startOutput() {
  const AudioDevice device = device_.isNull() ? PushAudioOutput::defaultDevice() : device_;
  if (device.isNull()) return VoiceStatus::failure(QStringLiteral("There is no audio output device."));
  AudioFormat format;
  format.setSampleRate(format_.rate);
  format.setChannelCount(format_.channels);
  format.setSampleFormat(AudioFormat::Int16);
  // About 40 ms of sound in the sink: short enough for the events to follow what is heard.
  const int bytes = std::clamp(format_.rate * format_.channels * 2 / 25 / 4 * 4, 1024, 8192);
  {
    std::lock_guard lock(audioMutex_);  // no fill runs while the output is stopped
    framesHanded_ = 0;
  }
  if (!out_.start(device, format, [this](char* d, qint64 n) { return fill(d, n); }, bytes, PumpMs))
    return VoiceStatus::failure(out_.errorText());
  return {};
}

VoiceStatus EspeakVoice::speak(const QString& text, int flags) {
  // Purging comes before the test for empty text, so an empty text with this flag simply stops the
  // speech and queues nothing.
  if (flags & SpeakFlag::PurgeBeforeSpeak) purge();
  if (text.isEmpty()) return {};

  std::shared_ptr<SynthStream> stream;
  QString spoken = text;
  if (flags & SpeakFlag::IsFilename) {
    const QString path = text.trimmed();
    if (!QFileInfo(path).isFile())
      return VoiceStatus::failure(QStringLiteral("The file \"%1\" does not exist.").arg(path));
    if (path.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive)) {
      std::vector<short> samples;
      int rate = 0;
      QString error;
      if (!readWave(path, samples, rate, error)) return VoiceStatus::failure(error);
      stream = SynthStream::fromSamples(std::move(samples), rate);
    } else {
      QFile f(path);
      if (!f.open(QIODevice::ReadOnly))
        return VoiceStatus::failure(QStringLiteral("Cannot read \"%1\": %2").arg(path, f.errorString()));
      spoken = decodeText(f.readAll());
    }
  }
  // Applies to wave files too, as their queue entry also carries the description of the current
  // voice.
  if (voices_.isEmpty()) {
    const QString why = EspeakEngine::instance().startError();
    return VoiceStatus::failure(why.isEmpty() ? QStringLiteral("No voice is installed.") : why);
  }
  if (!speechToFile() && !out_.isRunning())
    if (VoiceStatus s = startOutput(); !s.ok()) return s;

  const EngineVoice& voice = voices_[voiceIndex_];
  if (!stream) {
    // Without a flag, text whose first visible character is '<' counts as markup. If both flags
    // are given, IsNotXML wins because it is tested last.
    bool markup = spoken.trimmed().startsWith('<');
    if (flags & SpeakFlag::IsXML) markup = true;
    if (flags & SpeakFlag::IsNotXML) markup = false;
    SynthRequest request;
    request.text = markup ? withMarks(spoken) : spoken;
    request.voice = voice;
    request.wordsPerMinute = wordsPerMinute(rate_);
    request.markup = markup;
    request.speakPunctuation = flags & SpeakFlag::NLPSpeakPunc;
    stream = std::make_shared<SynthStream>(request.text, EspeakEngine::SampleRate);
    // New samples go to the sink from the engine's thread at once.
    stream->setSamplesArrived([notice = notice_] {
      std::lock_guard lock(notice->mutex);
      if (notice->voice) notice->voice->out_.feedNow();
    });
    EspeakEngine::instance().synthesize(request, stream);
  }
  const bool waits = !(flags & SpeakFlag::Async);
  queue_.push_back({nextStream_++, stream, voice.description, waits});
  pumpTimer_.start();
  // Starts the stream from the event loop without waiting for the first tick, so its signals are
  // not emitted from inside this call unless the call itself waits.
  QTimer::singleShot(0, this, &EspeakVoice::pump);
  if (waits) {
    waitedError_.clear();
    // Waits until the whole queue is empty, including entries queued earlier and those added
    // meanwhile, not just for this text.
    waitUntilDone();
    if (!waitedError_.isEmpty()) return VoiceStatus::failure(std::exchange(waitedError_, QString()));
  }
  return {};
}

void EspeakVoice::purge() {
  for (Queued& q : queue_) q.stream->cancel();
  if (playing_) {
    const int number = playing_->number;
    // The position is taken while playing_ still exists, as bytesAt() and heardSample() return 0
    // without it. The signal itself is queued, so its handlers run after the purge is complete.
    // Entries that had not started get no EndStream.
    const qint64 end = bytesAt(heardSample());
    QMetaObject::invokeMethod(this, [this, number, end] { emit EndStream(number, end); },
                              Qt::QueuedConnection);
  }
  const bool wasBusy = !queue_.empty();  // what plays is the front of the queue
  queue_.clear();
  {
    std::lock_guard lock(audioMutex_);
    playing_.reset();
  }
  pumpTimer_.stop();
  if (!wasBusy) return;  // all handed over has been heard: a drop would only hold up what follows
  out_.drop();  // what the sink still holds is dropped at once; it stays open for what follows
  // Releases a waitUntilDone() that may be further up the call stack; it leaves its loop and finds
  // the queue empty.
  QMetaObject::invokeMethod(this, &EspeakVoice::idle, Qt::QueuedConnection);
}

// The fill hands over nothing while this is set, but what the sink already holds still plays. The
// place in the stream is kept. Writing to a file is not held up.
void EspeakVoice::pause() { paused_ = true; }
void EspeakVoice::resume() { paused_ = false; }

VoiceStatus EspeakVoice::skipSentences(int count) {
  if (!playing_ || count == 0) return {};
  const std::vector<qint64> starts = playing_->stream->sentenceStarts();
  if (starts.empty()) return {};
  const qint64 heard = heardSample();
  // Finds the last sentence that starts at or before the heard sample. With starts 0, 22050 and
  // 44100 and 30000 heard, k is 1: a count of 1 goes to sentence 2, -1 to sentence 0, and -5 is
  // held at 0.
  int k = 0;
  while (k + 1 < int(starts.size()) && starts[size_t(k + 1)] <= heard) ++k;
  playing_->skipTo = std::max(0, k + count);
  applySkip();
  return {};
}

void EspeakVoice::applySkip() {
  Playing& p = *playing_;
  const std::vector<qint64> starts = p.stream->sentenceStarts();
  const bool complete = p.stream->complete();
  // A target past the last sentence becomes the end of the stream, but only once the synthesis is
  // complete. Until then skipTo stays set and pump() tries again.
  if (p.skipTo < int(starts.size())) {
    anchor(starts[size_t(p.skipTo)]);
  } else if (complete) {
    anchor(p.stream->sampleCount());
  } else {
    return;  // wait for the synthesis to get there
  }
  p.skipTo = -1;
}

void EspeakVoice::waitUntilDone() {
  // Waits can nest when a handler calls speak() from within the loop. Only the outermost one
  // clears blocking_, so an inner return does not end the outer wait's mode.
  const bool outer = !blocking_;
  blocking_ = true;
  // The queue is tested again after each idle, because a handler may have added speech before the
  // loop ended. User input is held back meanwhile, while timers and queued calls still run and
  // keep pump() going.
  while (!queue_.empty()) {
    QEventLoop loop;
    connect(this, &EspeakVoice::idle, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (outer) blocking_ = false;
}

VoiceStatus EspeakVoice::setOutputFile(const QString& path, int formatType) {
  const auto wanted = audioFormatOf(formatType);
  if (!wanted) return VoiceStatus::failure(QStringLiteral("The audio format %1 is not supported.").arg(formatType));
  // The earlier file is closed before the new one is opened, so if opening fails there is no
  // output file at all. An unsupported format is refused before that and changes nothing.
  closeOutputFile();
  SF_INFO info{};
  info.samplerate = wanted->rate;
  info.channels = wanted->channels;
  // pumpFile() writes 16-bit samples in either case; libsndfile narrows them for an 8-bit file.
  info.format = SF_FORMAT_WAV | (wanted->bits == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
  SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  if (!f)
    return VoiceStatus::failure(QStringLiteral("Cannot write \"%1\": %2").arg(path, QString::fromUtf8(sf_strerror(nullptr))));
  file_ = f;
  fileSpec_ = *wanted;
  fileFrames_ = 0;
  out_.stop();
  return {};
}

void EspeakVoice::closeOutputFile() {
  if (!file_) return;
  sf_close(file_);
  file_ = nullptr;
}

// Turns an input sample into a byte offset in the output format, rounding to a whole frame before
// multiplying. Sample 22050 of a 22050 Hz stream is frame 44100 at 44100 Hz, or byte 176400 with 4
// bytes a frame.
qint64 EspeakVoice::bytesAt(qint64 sample) const {
  if (!playing_) return 0;
  const double ratio = double(currentSpec().rate) / playing_->stream->rate();
  return qint64(std::llround(sample * ratio)) * currentSpec().bytesPerFrame();
}

// Makes the stream go on from inSample. Converted samples not yet handed over are discarded and
// the converter is made anew, so nothing from before the jump runs into what follows. Without
// outFrame, the new sound begins after the frames already handed over or written. It takes
// audioMutex_, so the caller must not hold it.
void EspeakVoice::anchor(qint64 inSample, std::optional<qint64> outFrame) {
  std::lock_guard lock(audioMutex_);
  Playing& p = *playing_;
  p.converter = std::make_unique<PcmConverter>(p.stream->rate(), currentSpec());
  p.pending.clear();
  p.flushed = false;
  p.inPos = inSample;
  p.anchorIn = inSample;
  p.anchorOut = outFrame ? *outFrame : speechToFile() ? fileFrames_ : framesHanded_;
  p.stream->seekEvents(inSample);
}

qint64 EspeakVoice::heardSample() const {
  if (!playing_) return 0;
  const Playing& p = *playing_;
  if (speechToFile()) return p.inPos;
  // Frames played since the anchor, turned back into input samples. With anchorIn 1000, anchorOut
  // 500, a ratio of 2 and 2500 frames played, the result is 1000 + 2000 / 2 = 2000. Zero or less
  // means that earlier sound is still playing.
  const qint64 played = out_.framesPlayed() - p.anchorOut;
  if (played <= 0) return p.anchorIn;
  return p.anchorIn + qint64(played / p.converter->ratio());
}

qint64 EspeakVoice::fill(char* data, qint64 maxBytes) {
  std::unique_lock lock(audioMutex_);
  if (!playing_ || paused_) return 0;
  Playing& p = *playing_;
  const int channels = format_.channels;
  // Rounded down to whole frames, so the channels cannot change places: 4098 bytes of stereo are
  // 2049 samples, of which 2048 are asked for.
  const size_t wanted = size_t(maxBytes / 2 / channels) * size_t(channels);
  const double gain = volume_ / 100.0;
  short in[1024];
  while (p.pending.size() < wanted && !p.flushed) {
    const int n = p.stream->read(p.inPos, in, 1024);
    if (n > 0) {
      p.converter->convert(in, n, gain, p.pending);
      p.inPos += n;
    } else if (p.stream->complete()) {
      p.converter->flush(gain, p.pending);
      p.flushed = true;
    } else {
      break;  // the worker is behind; the next tick goes on
    }
  }
  const size_t n = std::min(wanted, p.pending.size());
  if (n > 0) std::memcpy(data, p.pending.data(), n * sizeof(short));  // data() may be null
  // One read can convert more than the sink asked for; the rest stays in pending for the next
  // fill.
  p.pending.erase(p.pending.begin(), p.pending.begin() + qint64(n));
  framesHanded_ += qint64(n) / channels;
  // True once per stream, at its first samples. The signal is emitted after unlocking, so that a
  // directly connected handler does not run with the audio lock held.
  const bool first = n > 0 && !std::exchange(p.handed, true);
  lock.unlock();
  if (first) emit streamAudioHanded();
  return qint64(n * sizeof(short));
}

void EspeakVoice::release(const StreamEvent& e) {
  // Number and position are read before emitting, as a handler may purge and so remove playing_.
  const int s = playing_->number;
  const qint64 pos = bytesAt(e.sample);
  switch (e.kind) {
    case StreamEvent::Word: emit Word(s, pos, e.position, e.length); break;
    case StreamEvent::Sentence: emit Sentence(s, pos, e.position, e.length); break;
    case StreamEvent::Bookmark: emit Bookmark(s, pos, e.bookmark, e.bookmarkId); break;
    case StreamEvent::Phoneme: emit Phoneme(s, pos, e.duration, qint16(e.next), 0, qint16(e.current)); break;
    case StreamEvent::Viseme: emit Viseme(s, pos, e.duration, e.next, 0, e.current); break;
    case StreamEvent::AudioLevel: emit AudioLevel(s, pos, e.level); break;
    case StreamEvent::EnginePrivate: emit EnginePrivate(s, int(pos), e.position); break;
  }
}

void EspeakVoice::startNext() {
  if (queue_.empty() || (paused_ && !speechToFile())) return;  // a file is written, not heard
  const Queued& q = queue_.front();
  auto playing = std::make_unique<Playing>();
  playing->number = q.number;
  playing->stream = q.stream;
  playing->converter = std::make_unique<PcmConverter>(q.stream->rate(), currentSpec());
  q.stream->seekEvents(0);
  const bool startsOutput = !speechToFile() && !out_.isRunning();
  {
    // Ready to play before the fill can see it.
    std::lock_guard lock(audioMutex_);
    // A fresh output counts its frames from 0. One already running goes on counting, so the new
    // stream begins right after the last frame handed over, and a file's after the last frame
    // written.
    playing->anchorOut = startsOutput ? 0 : speechToFile() ? fileFrames_ : framesHanded_;
    playing_ = std::move(playing);
  }
  if (startsOutput) {
    if (!startOutput().ok()) {
      // The output went away since the request: the stream ends unheard.
      emit StartStream(q.number, 0);
      finishCurrent();
      return;
    }
  } else if (!speechToFile()) {
    out_.feedNow();  // what has arrived already plays now
  }
  emit StartStream(q.number, 0);
  if (q.voice != lastVoice_) {
    lastVoice_ = q.voice;
    emit VoiceChange(q.number, 0, q.voice);
  }
}

void EspeakVoice::finishCurrent() {
  if (!playing_) return;
  // Events still left, such as those at the very end, go out before EndStream.
  for (const StreamEvent& e : playing_->stream->takeEventsUpTo(std::numeric_limits<qint64>::max())) release(e);
  const int number = playing_->number;
  // Must be worked out before playing_ is reset, since bytesAt() needs the stream's rate.
  const qint64 end = bytesAt(playing_->stream->sampleCount());
  {
    std::lock_guard lock(audioMutex_);
    playing_.reset();
  }
  if (!queue_.empty()) queue_.pop_front();
  if (blocking_) {
    // As the caller waits, the end of the stream reaches it after the call has returned.
    QMetaObject::invokeMethod(this, [this, number, end] { emit EndStream(number, end); }, Qt::QueuedConnection);
  } else {
    emit EndStream(number, end);
  }
  if (queue_.empty()) {
    pumpTimer_.stop();
    emit idle();
  }
}

void EspeakVoice::failCurrent(const QString& error) {
  const int number = playing_->number;
  // A failed stream ends where the listener is, not at the end of its samples, as the rest is
  // dropped.
  const qint64 end = bytesAt(heardSample());
  const bool waited = !queue_.empty() && queue_.front().waited;
  {
    std::lock_guard lock(audioMutex_);
    playing_.reset();
  }
  if (!queue_.empty()) queue_.pop_front();
  if (!speechToFile()) out_.drop();  // nothing more of it is heard
  // For a waiting call the error becomes the return value of speak(); otherwise it is signalled.
  // Entries behind the failed one stay in the queue and are played.
  if (waited) waitedError_ = error;
  else emit SpeakFailed(number, error);
  if (blocking_) {
    QMetaObject::invokeMethod(this, [this, number, end] { emit EndStream(number, end); }, Qt::QueuedConnection);
  } else {
    emit EndStream(number, end);
  }
  if (queue_.empty()) {
    pumpTimer_.stop();
    emit idle();
  }
}

// Writes what has arrived so far, without keeping to real time. When read() has nothing more, it
// returns, and the next tick carries on until the stream is complete and flushed.
void EspeakVoice::pumpFile() {
  std::lock_guard lock(audioMutex_);
  Playing& p = *playing_;
  const double gain = volume_ / 100.0;
  short in[4096];
  for (;;) {
    const int n = p.stream->read(p.inPos, in, 4096);
    if (n > 0) {
      p.converter->convert(in, n, gain, p.pending);
      p.inPos += n;
    } else {
      if (p.stream->complete() && !p.flushed) {
        p.converter->flush(gain, p.pending);
        p.flushed = true;
      }
      break;
    }
  }
  const sf_count_t frames = sf_count_t(p.pending.size()) / fileSpec_.channels;
  if (frames > 0) sf_writef_short(file_, p.pending.data(), frames);
  fileFrames_ += frames;
  p.pending.clear();
}

void EspeakVoice::pump() {
  if (!playing_) startNext();
  if (!playing_) return;
  if (playing_->stream->complete())
    if (const QString error = playing_->stream->error(); !error.isEmpty()) return failCurrent(error);
  if (speechToFile()) {
    if (playing_->skipTo >= 0) applySkip();
    pumpFile();
    // In a file nothing is heard, so events are released as soon as the samples up to them have
    // been converted.
    for (const StreamEvent& e : playing_->stream->takeEventsUpTo(playing_->inPos)) release(e);
    if (playing_ && playing_->flushed) finishCurrent();
    return;
  }
  if (!out_.isRunning()) {
    // The format or the device changed while speaking: go on where the listener is (the fill
    // does not run while the output is stopped).
    const qint64 heard = playing_->inPos > playing_->anchorIn ? heardSample() : playing_->anchorIn;
    // The anchor is set before the output starts, so that the first fill finds the right place. It
    // is frame 0 because startOutput() begins a new count.
    anchor(heard, 0);
    if (!startOutput().ok()) {
      finishCurrent();
      return;
    }
  }
  if (playing_->skipTo >= 0) applySkip();
  const qint64 played = out_.framesPlayed();
  for (const StreamEvent& e : playing_->stream->takeEventsUpTo(heardSample())) {
    const Playing& p = *playing_;
    // The output frame at which the event's sample sounds. The signal gives the delay in
    // milliseconds: with 4851 frames played, an event at frame 4410 is 441 frames late, or 10 ms
    // at 44100 Hz.
    const double frame = p.anchorOut + (e.sample - p.anchorIn) * p.converter->ratio();
    emit releasedLate((played - frame) * 1000.0 / format_.rate);
    release(e);
    if (!playing_) return;  // a handler purged the speech
  }
  bool allHanded = false;
  qint64 handed = 0;
  {
    std::lock_guard lock(audioMutex_);
    allHanded = playing_->flushed && playing_->pending.empty();
    handed = framesHanded_;
  }
  // Having handed everything over is not enough: the sink must also have played it, or EndStream
  // would come before the last sound is heard.
  if (allHanded && out_.framesPlayed() >= handed) finishCurrent();
  else out_.feedNow();  // after a pause, a skip, or a producer that was behind
}

}  // namespace tavimo::speech
