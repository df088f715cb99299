/*
 * Answers from stored results and queues unknown levels for a worker thread, one search at a time.
 * The worker posts its result to done(), which stores it and starts the next search. Workers never
 * touch the map or the queue, so these need no lock.
 */
#include "FewestMoves.h"

#include "solver/Solver.h"

using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::solver;

namespace tavimo::assist {

namespace {
constexpr size_t NodeLimit = 2'000'000;  // about 120 MB; a level beyond it keeps no stars
}

// The worker uses this object to post its answer, so it must end before the members go.
FewestMoves::~FewestMoves() {
  stop_->store(true);
  if (worker_.joinable()) worker_.join();
}

int FewestMoves::of(int number, const LevelCells& cells) {
  // Changed cells under a known number are searched anew; a stored -1 is returned as 0 without
  // another search.
  if (auto it = known_.find(number); it != known_.end() && it->second.first == cells)
    return std::max(it->second.second, 0);
  for (const auto& w : waiting_)
    if (w.first == number && w.second == cells) return 0;
  waiting_.emplace_back(number, cells);
  if (!running_) startNext();
  return 0;
}

void FewestMoves::startNext() {
  if (waiting_.empty()) return;
  running_ = true;
  const auto [number, cells] = waiting_.front();
  waiting_.pop_front();
  if (worker_.joinable()) worker_.join();  // the last one has posted its answer already
  worker_ = std::thread([this, number, cells, stop = stop_] {
    SolveOptions options;
    options.maxNodes = NodeLimit;
    options.stop = stop.get();
    const Solution s = solve(cells, options);
    const int fewest = s.status == Solution::Status::Solved ? s.moveCount : -1;
    QMetaObject::invokeMethod(this, [this, number, cells, fewest] { done(number, cells, fewest); },
                              Qt::QueuedConnection);
  });
}

void FewestMoves::done(int number, const LevelCells& cells, int fewest) {
  running_ = false;
  known_[number] = {cells, fewest};
  // Counts of 0 and -1 are not announced, as of() returns 0 for both.
  if (fewest > 0) emit found(number, fewest);
  startNext();
}

}  // namespace tavimo::assist
