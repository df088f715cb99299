/*
 * Runs the planner on a worker thread while the object's own thread keeps the timers and state.
 * start launches both, a shared atomic flag asks the solver to stop, and the result is queued back
 * to done, which joins the worker and emits finished. Cancelling and timing out only set the flag,
 * so these searches also end through done.
 */
#include "HintSearch.h"

using namespace tavimo::game;

namespace tavimo::assist {

HintSearch::HintSearch(QObject* parent) : QObject(parent) {
  noticeTimer_.setSingleShot(true);
  limitTimer_.setSingleShot(true);
  setTimes(2000, 20000);
  connect(&noticeTimer_, &QTimer::timeout, this, &HintSearch::slow);
  connect(&limitTimer_, &QTimer::timeout, this, [this] {
    timedOut_ = true;
    stop_->store(true);
  });
}

HintSearch::~HintSearch() {
  // The solver looks at the flag every thousand positions, so this wait is short.
  if (worker_.joinable()) {
    stop_->store(true);
    worker_.join();
  }
}

void HintSearch::setTimes(int noticeMs, int limitMs) {
  noticeTimer_.setInterval(noticeMs);
  limitTimer_.setInterval(limitMs);
}

bool HintSearch::start(const Position& from, const std::string& known) {
  if (running_) return false;
  running_ = true;
  cancelled_ = timedOut_ = false;
  from_ = from.board;
  // Each search gets a fresh flag, and the worker holds its own share of it.
  stop_ = std::make_shared<std::atomic<bool>>(false);
  worker_ = std::thread([this, from, known, stop = stop_] {
    if (!known.empty()) planner_.remember(from, known);
    const Hint hint = planner_.next(from, stop.get());
    // Posted to the window's thread; dropped if this object is gone by then.
    QMetaObject::invokeMethod(this, [this, hint] { done(hint); }, Qt::QueuedConnection);
  });
  noticeTimer_.start();
  limitTimer_.start();
  return true;
}

void HintSearch::cancel() {
  if (!running_) return;
  cancelled_ = true;
  stop_->store(true);
}

void HintSearch::done(const Hint& hint) {
  // Joining comes before running_ is cleared, since start assigns a new thread and assigning over
  // a joinable one ends the program.
  worker_.join();
  running_ = false;
  noticeTimer_.stop();
  limitTimer_.stop();
  // Cancelled wins when both flags are set, and applies even if the solver had finished before its
  // result was delivered.
  const End end = cancelled_ ? End::Cancelled : timedOut_ ? End::TimedOut : End::Done;
  emit finished(hint, from_, end);
}

}  // namespace tavimo::assist
