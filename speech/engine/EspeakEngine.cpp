#include "EspeakEngine.h"

#include <espeak-ng/speak_lib.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "TextRuns.h"

struct EspeakEngine::Worker {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  bool stopping = false;
  std::thread thread;

  // Worker-thread state.
  bool started = false;
  QString startError;
  QList<InstalledVoice> voices;

  void run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
  }
};

namespace {

// The request being synthesised; touched only on the worker thread.
struct Current {
  SynthSink* sink = nullptr;
  qint64 sampleBase = 0;     // samples of the earlier runs
  qint64 samples = 0;        // samples of this run so far
  int runStart = 0;          // UTF-16 offset of the run
  const std::vector<int>* offsets = nullptr;  // code point -> UTF-16 in the run
  bool stop = false;
};
Current current;

int toUtf16(int codePoint) {
  const auto& o = *current.offsets;
  const int cp = std::clamp(codePoint, 0, int(o.size()) - 1);
  return current.runStart + o[size_t(cp)];
}

int onSynth(short* wav, int count, espeak_EVENT* events) {
  if (!current.sink || current.stop || current.sink->cancelled()) {
    current.stop = true;
    return 1;
  }
  for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    EngineEvent out;
    out.sample = current.sampleBase + e->sample;
    const int cp = e->text_position - 1;  // 1-based code points
    switch (e->type) {
      case espeakEVENT_WORD:
        if (e->text_position <= 0) continue;  // strays after an abort
        out.kind = EngineEvent::Word;
        out.position = toUtf16(cp);
        out.length = toUtf16(cp + e->length) - out.position;
        break;
      case espeakEVENT_SENTENCE:
        out.kind = EngineEvent::Sentence;
        out.position = toUtf16(std::max(cp, 0));
        break;
      case espeakEVENT_MARK:
        out.kind = EngineEvent::Mark;
        out.position = toUtf16(std::max(cp, 0));
        out.name = QString::fromUtf8(e->id.name ? e->id.name : "");
        break;
      case espeakEVENT_PHONEME: {
        out.kind = EngineEvent::Phoneme;
        out.name = QString::fromUtf8(e->id.string, int(strnlen(e->id.string, 8)));
        if (out.name.startsWith('(')) continue;  // language switch, not a sound
        out.position = toUtf16(std::max(cp, 0));
        break;
      }
      case espeakEVENT_END:
        out.kind = EngineEvent::ClauseEnd;
        out.position = toUtf16(std::max(cp, 0));
        break;
      default:
        continue;
    }
    if (!current.sink->event(out)) {
      current.stop = true;
      return 1;
    }
  }
  if (wav && count > 0) {
    current.samples += count;
    if (!current.sink->audio(wav, count)) {
      current.stop = true;
      return 1;
    }
  }
  return 0;
}

QString errorText(espeak_ERROR e) {
  switch (e) {
    case EE_OK: return {};
    case EE_BUFFER_FULL: return QStringLiteral("the speech engine is busy");
    case EE_NOT_FOUND: return QStringLiteral("the voice is not installed");
    default: return QStringLiteral("the speech engine failed (%1)").arg(int(e));
  }
}

}  // namespace

EspeakEngine& EspeakEngine::instance() {
  static EspeakEngine engine;
  return engine;
}

EspeakEngine::EspeakEngine() : worker_(std::make_unique<Worker>()) {
  worker_->thread = std::thread([w = worker_.get()] { w->run(); });
  post([w = worker_.get()] {
    // Phoneme events drive the mouth; DONT_EXIT keeps a missing data folder from ending us.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 50, nullptr,
                                       espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
      w->startError = QStringLiteral("the speech engine espeak-ng cannot start");
      return;
    }
    w->started = true;
    espeak_SetSynthCallback(onSynth);
    for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v) {
      InstalledVoice voice;
      voice.name = QString::fromUtf8((*v)->name);
      voice.identifier = QString::fromUtf8((*v)->identifier);
      // languages: a priority byte, then the name, repeated; an empty name ends the list.
      for (const char* l = (*v)->languages; l && l[0] && l[1]; l += 1 + strlen(l + 1) + 1)
        voice.languages << QString::fromUtf8(l + 1);
      voice.language = voice.languages.value(0);
      w->voices.push_back(voice);
    }
  });
}

EspeakEngine::~EspeakEngine() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
  }
  worker_->wake.notify_all();
  worker_->thread.join();
}

void EspeakEngine::post(std::function<void()> job) {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->jobs.push_back(std::move(job));
  }
  worker_->wake.notify_one();
}

void EspeakEngine::runOnWorker(std::function<void()> job) {
  std::promise<void> done;
  post([&] {
    job();
    done.set_value();
  });
  done.get_future().wait();
}

QList<InstalledVoice> EspeakEngine::installedVoices() {
  QList<InstalledVoice> voices;
  runOnWorker([&] { voices = worker_->voices; });
  return voices;
}

QString EspeakEngine::startError() {
  QString error;
  runOnWorker([&] { error = worker_->startError; });
  return error;
}

namespace {

QString synthesizeRuns(const SynthRequest& request, SynthSink& sink) {
  if (sink.cancelled()) return {};
  std::vector<TextRun> runs;
  if (request.voice.mixed())
    runs = splitHanRuns(request.text, request.markup);
  else
    runs.push_back({0, int(request.text.size()), true});

  current = Current{};
  current.sink = &sink;
  QString lastVoice;
  for (const TextRun& run : runs) {
    const QString voice = run.han ? request.voice.name : request.voice.otherName;
    if (voice != lastVoice) {
      if (espeak_ERROR e = espeak_SetVoiceByName(voice.toUtf8().constData()); e != EE_OK)
        return QStringLiteral("the voice \"%1\" cannot be used: %2").arg(voice, errorText(e));
      lastVoice = voice;
    }
    espeak_SetParameter(espeakRATE, request.wordsPerMinute, 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    espeak_SetParameter(espeakPUNCTUATION, request.speakPunctuation ? espeakPUNCT_ALL : espeakPUNCT_NONE, 0);

    const QString part = request.text.mid(run.start, run.length);
    const std::vector<int> offsets = codePointOffsets(part);
    const QByteArray utf8 = part.toUtf8();
    current.runStart = run.start;
    current.offsets = &offsets;
    current.samples = 0;
    unsigned int id = 0;
    const unsigned flags = espeakCHARS_UTF8 | (request.markup ? espeakSSML : 0);
    const espeak_ERROR e = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER,
                                        0, flags, &id, nullptr);
    current.sampleBase += current.samples;
    if (e != EE_OK) return errorText(e);
    if (current.stop) break;
  }
  current = Current{};
  return {};
}

}  // namespace

void EspeakEngine::synthesize(SynthRequest request, std::shared_ptr<SynthSink> sink) {
  post([w = worker_.get(), request = std::move(request), sink = std::move(sink)] {
    if (!w->started) {
      sink->finished(w->startError);
      return;
    }
    sink->finished(synthesizeRuns(request, *sink));
  });
}

void EspeakEngine::synthesizeAndWait(const SynthRequest& request, SynthSink& sink) {
  runOnWorker([&] {
    if (!worker_->started) {
      sink.finished(worker_->startError);
      return;
    }
    sink.finished(synthesizeRuns(request, sink));
  });
}
