#pragma once
// The fewest moves of levels the pack's table does not know (designs, imports), for the stars
// of the level overview: searched one at a time off the window's thread and kept for the run.
#include <QObject>
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <thread>
#include <utility>

#include "game/LevelFile.h"

namespace tavimo::assist {

class FewestMoves : public QObject {
  Q_OBJECT
 public:
  explicit FewestMoves(QObject* parent = nullptr) : QObject(parent) {}
  ~FewestMoves() override;

  // The count when known, else 0; an unknown level is searched and reported by found().
  int of(int number, const game::LevelCells& cells);

 signals:
  void found(int number, int fewest);

 private:
  void startNext();
  void done(int number, const game::LevelCells& cells, int fewest);

  std::map<int, std::pair<game::LevelCells, int>> known_;  // -1: no solution found
  std::deque<std::pair<int, game::LevelCells>> waiting_;
  std::thread worker_;
  std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
  bool running_ = false;
};

}  // namespace tavimo::assist
