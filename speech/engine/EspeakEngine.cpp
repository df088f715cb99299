#include "EspeakEngine.h"

#include <espeak-ng/speak_lib.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "TextRuns.h"
#include "WorkerProcess.h"

namespace tavimo::speech {

namespace {

// How long a worker may take to start, and to send the next piece of a run (or to stop after
// a cancel); past that it is killed. Generous: a loaded machine or a sanitizer build is slow.
constexpr int StartMs = 30000;
constexpr int AnswerMs = 10000;
constexpr int StopMs = 2000;
// A first run up to this size is sent by the caller itself (below the socket's buffer, so the
// send never waits for the worker).
constexpr size_t AtOnceBytes = 64 * 1024;

QString errorText(int e) {
  switch (e) {
    case EE_OK: return {};
    case EE_BUFFER_FULL: return QStringLiteral("the speech engine is busy");
    case EE_NOT_FOUND: return QStringLiteral("the voice is not installed");
    default: return QStringLiteral("the speech engine failed (%1)").arg(e);
  }
}

QList<InstalledVoice> parseVoices(const std::string& payload) {
  QList<InstalledVoice> voices;
  uint32_t count = 0;
  if (payload.size() < sizeof count) return voices;
  std::memcpy(&count, payload.data(), sizeof count);
  size_t pos = sizeof count;
  for (uint32_t i = 0; i < count; ++i) {
    std::string name, identifier, languages;
    if (!worker::getString(payload, pos, name) || !worker::getString(payload, pos, identifier) ||
        !worker::getString(payload, pos, languages))
      break;
    InstalledVoice v;
    v.name = QString::fromStdString(name);
    v.identifier = QString::fromStdString(identifier);
    v.languages = QString::fromStdString(languages).split('\n', Qt::SkipEmptyParts);
    v.language = v.languages.value(0);
    voices.push_back(v);
  }
  return voices;
}

// Maps the engine's positions (1-based code points of a run) to UTF-16 units of the text.
struct RunPositions {
  int runStart = 0;
  std::vector<int> offsets;  // code point -> UTF-16 in the run
  int toUtf16(int codePoint) const {
    const int cp = std::clamp(codePoint, 0, int(offsets.size()) - 1);
    return runStart + offsets[size_t(cp)];
  }
};

// An event as the sink hears it; false for events the sink does not get.
bool translate(const std::string& payload, const RunPositions& at, qint64 sampleBase, EngineEvent& out) {
  worker::EventRecord e{};
  if (payload.size() < sizeof e) return false;
  std::memcpy(&e, payload.data(), sizeof e);
  const QString name = QString::fromUtf8(payload.data() + sizeof e, qsizetype(payload.size() - sizeof e));
  out.sample = sampleBase + e.sample;
  const int cp = e.textPosition - 1;  // 1-based code points
  switch (e.type) {
    case espeakEVENT_WORD:
      if (e.textPosition <= 0) return false;  // strays after an abort
      out.kind = EngineEvent::Word;
      out.position = at.toUtf16(cp);
      out.length = at.toUtf16(cp + e.length) - out.position;
      return true;
    case espeakEVENT_SENTENCE: out.kind = EngineEvent::Sentence; break;
    case espeakEVENT_MARK:
      out.kind = EngineEvent::Mark;
      out.name = name;
      break;
    case espeakEVENT_PHONEME:
      out.kind = EngineEvent::Phoneme;
      out.name = name;
      if (out.name.startsWith('(')) return false;  // language switch, not a sound
      break;
    case espeakEVENT_END: out.kind = EngineEvent::ClauseEnd; break;
    default: return false;
  }
  out.position = at.toUtf16(std::max(cp, 0));
  return true;
}

// The request's runs, each spoken with its own voice.
std::vector<TextRun> runsOf(const SynthRequest& request) {
  if (request.voice.mixed()) return splitHanRuns(request.text, request.markup);
  return {{0, int(request.text.size()), true}};
}

QString voiceOf(const SynthRequest& request, const TextRun& run) {
  return run.han ? request.voice.name : request.voice.otherName;
}

std::string runMessage(const SynthRequest& request, const TextRun& run, bool first) {
  const QByteArray voiceName = voiceOf(request, run).toUtf8();
  const QByteArray utf8 = request.text.mid(run.start, run.length).toUtf8();
  worker::RunRecord record{request.wordsPerMinute, request.speakPunctuation, request.markup,
                           uint32_t(voiceName.size()), first};
  std::string body(reinterpret_cast<const char*>(&record), sizeof record);
  body.append(voiceName.constData(), size_t(voiceName.size()));
  body.append(utf8.constData(), size_t(utf8.size()));
  std::string message;
  worker::put(message, worker::Run, body.data(), body.size());
  return message;
}

}  // namespace

struct EspeakEngine::Worker {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  bool stopping = false;
  bool busy = false;  // a job runs: only the engine thread may use the process
  std::thread thread;

  // Worker-thread state.
  WorkerProcess process{WorkerProcess::defaultProgram()};
  bool started = false;  // the voices are known
  QString startError;
  QList<InstalledVoice> voices;

  void run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        busy = false;
        wake.wait(lock, [&] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;
        job = std::move(jobs.front());
        jobs.pop_front();
        busy = true;
      }
      job();
    }
  }

  // A warm worker for the next request; false with startError when there is none.
  bool ensureProcess() {
    if (process.running() && process.idleAndAlive()) return true;
    if (!process.start()) {
      startError = process.why();
      return false;
    }
    worker::Header h{};
    std::string payload;
    const auto r = process.read(h, payload, StartMs);
    if (r == WorkerProcess::Read::Message && h.type == worker::Ready) {
      if (!started) voices = parseVoices(payload);
      started = true;
      startError.clear();
      return true;
    }
    if (r == WorkerProcess::Read::Message && h.type == worker::StartFailed)
      startError = QString::fromStdString(payload);
    else
      startError = r == WorkerProcess::Read::TimedOut ? QStringLiteral("the speech engine does not start")
                                                      : process.why();
    process.kill();
    return false;
  }

  // On the caller's thread, with the mutex held: sends the request's first run straight to an
  // idle, warm worker, so it starts without waiting for the engine thread to wake. False when
  // the engine thread must start it (busy, work queued, no worker or one that has gone).
  bool startAtOnce(const SynthRequest& request) {
    if (busy || !jobs.empty() || !started || !process.waiting()) return false;
    const std::vector<TextRun> runs = runsOf(request);
    if (runs.empty()) return false;
    const std::string message = runMessage(request, runs.front(), true);
    return message.size() <= AtOnceBytes && process.send(message);
  }

  // firstSent: the worker already has the first run.
  QString synthesize(const SynthRequest& request, SynthSink& sink, bool firstSent = false);
  // first: the request's first run; sent: the worker already has it.
  QString speakRun(const SynthRequest& request, const TextRun& run, bool first, qint64& sampleBase,
                   SynthSink& sink, bool& stopped, bool sent);
};

QString EspeakEngine::Worker::speakRun(const SynthRequest& request, const TextRun& run, bool first,
                                       qint64& sampleBase, SynthSink& sink, bool& stopped, bool sent) {
  const RunPositions at{run.start, codePointOffsets(request.text.mid(run.start, run.length))};
  if (!sent && !process.send(runMessage(request, run, first))) {
    process.kill();
    return QStringLiteral("the speech engine stopped unexpectedly");
  }

  qint64 samples = 0;
  auto stop = [&] {
    if (stopped) return;
    stopped = true;
    std::string cancel;
    worker::put(cancel, worker::Cancel, nullptr, 0);
    process.send(cancel);
  };
  worker::Header h{};
  std::string payload;
  for (;;) {
    const auto r = process.read(h, payload, stopped ? StopMs : AnswerMs);
    if (r == WorkerProcess::Read::Died) return process.why();
    if (r == WorkerProcess::Read::TimedOut) {
      process.kill();
      return stopped ? QString() : QStringLiteral("the speech engine stopped answering");
    }
    if (!stopped && sink.cancelled()) stop();
    if (h.type == worker::Audio && !stopped) {
      const int count = int(payload.size() / sizeof(short));
      samples += count;
      if (!sink.audio(reinterpret_cast<const short*>(payload.data()), count)) stop();
    } else if (h.type == worker::Event && !stopped) {
      EngineEvent e;
      if (translate(payload, at, sampleBase, e) && !sink.event(e)) stop();
    } else if (h.type == worker::RunEnd) {
      int32_t result[2] = {EE_INTERNAL_ERROR, 0};
      std::memcpy(result, payload.data(), std::min(payload.size(), sizeof result));
      sampleBase += samples;
      if (result[0] == EE_OK) return {};
      if (result[1])
        return QStringLiteral("the voice \"%1\" cannot be used: %2").arg(voiceOf(request, run), errorText(result[0]));
      return errorText(result[0]);
    }
  }
}

QString EspeakEngine::Worker::synthesize(const SynthRequest& request, SynthSink& sink, bool firstSent) {
  // A run already sent is heard out (or cancelled) even when the request is no longer wanted.
  if (!firstSent) {
    if (sink.cancelled()) return {};
    if (!ensureProcess()) return startError;
  }
  const std::vector<TextRun> runs = runsOf(request);
  qint64 sampleBase = 0;
  bool stopped = false;
  for (size_t i = 0; i < runs.size(); ++i) {
    if (QString error = speakRun(request, runs[i], i == 0, sampleBase, sink, stopped, firstSent && i == 0);
        !error.isEmpty())
      return error;
    if (stopped) break;
  }
  return {};
}

EspeakEngine& EspeakEngine::instance() {
  static EspeakEngine engine;
  return engine;
}

EspeakEngine::EspeakEngine() : worker_(std::make_unique<Worker>()) {
  worker_->thread = std::thread([w = worker_.get()] {
    // The thread mostly waits, and hands new samples to the sink the moment they arrive: a
    // real-time slot, where the system grants one, keeps a busy machine from delaying them.
    // The worker it starts synthesises at full speed and runs as any other program.
    sched_param p{};
    p.sched_priority = std::min(10, sched_get_priority_max(SCHED_RR));
    pthread_setschedparam(pthread_self(), SCHED_RR | SCHED_RESET_ON_FORK, &p);
    w->run();
  });
  post([w = worker_.get()] { w->ensureProcess(); });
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

void EspeakEngine::synthesize(SynthRequest request, std::shared_ptr<SynthSink> sink) {
  Worker* w = worker_.get();
  {
    // Queued under the same lock, so no other request starts before this one.
    std::lock_guard lock(w->mutex);
    const bool sent = w->startAtOnce(request);
    w->jobs.push_back([w, request = std::move(request), sink = std::move(sink), sent] {
      sink->finished(w->synthesize(request, *sink, sent));
      w->ensureProcess();  // after a crash: warm again for the next request
    });
  }
  w->wake.notify_one();
}

void EspeakEngine::synthesizeAndWait(const SynthRequest& request, SynthSink& sink) {
  runOnWorker([&] { sink.finished(worker_->synthesize(request, sink)); });
  post([w = worker_.get()] { w->ensureProcess(); });
}

qint64 EspeakEngine::workerProcessId() {
  qint64 pid = -1;
  runOnWorker([&] { pid = worker_->process.pid(); });
  return pid;
}

}  // namespace tavimo::speech
