#pragma once
// The hint's search on a thread of its own, so the window, the ball and the man's animation
// never wait for it. One search at a time; a notice after a while, a give-up after longer.
#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

#include "Hint.h"

namespace tavimo::assist {

class HintSearch : public QObject {
  Q_OBJECT
 public:
  enum class End { Done, Cancelled, TimedOut };

  explicit HintSearch(QObject* parent = nullptr);
  ~HintSearch() override;

  // From the position as it is now; false, and nothing changes, while a search runs. A known
  // solution from there is followed instead of searching.
  bool start(const game::Position& from, const std::string& known = {});
  bool running() const { return running_; }
  // The child gives up: the search stops and ends as Cancelled.
  void cancel();

  // When the notice appears and when the search gives up by itself.
  void setTimes(int noticeMs, int limitMs);

 signals:
  void slow();  // still searching after the notice time
  // On the window's thread. from is the board the search started on.
  void finished(const Hint& hint, const game::Board& from, HintSearch::End end);

 private:
  void done(const Hint& hint);

  std::thread worker_;
  std::shared_ptr<std::atomic<bool>> stop_;
  bool running_ = false;
  bool cancelled_ = false, timedOut_ = false;
  game::Board from_;
  HintPlanner planner_;  // only the running worker touches it
  QTimer noticeTimer_, limitTimer_;
};

}  // namespace tavimo::assist
