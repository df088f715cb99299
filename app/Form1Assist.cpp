// The main window's helpers beside the puzzle: 提示 (F3), 关卡一览 (Ctrl+L) and the stuck-box
// word in the status bar.
#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include "Form1.h"
#include "HintCommand.h"
#include "assist/FewestMoves.h"
#include "assist/LevelOverview.h"
#include "assist/Stars.h"
#include "assist/StuckNote.h"

using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::playroom;

namespace tavimo::app {

void Form1::buildAssist() {
  hint_ = new HintCommand(*this, dialogs_);
  fewest_ = new FewestMoves(this);
  mnuMain_Hint = mnuMain->addAction(QString::fromUtf8("提示"), QKeySequence(Qt::Key_F3));
  // Behind the keys typed before them, as the other commands of the menu.
  connect(mnuMain_Hint, &QAction::triggered, this, [this] { runCommand([this] { hint_->ask(); }); });
  mnuMain_Levels = mnuMain->addAction(QString::fromUtf8("关卡一览"), QKeySequence(Qt::CTRL | Qt::Key_L));
  connect(mnuMain_Levels, &QAction::triggered, this, [this] { runCommand([this] { showLevelOverview(); }); });

  stuckNote_ = new StuckNote([this]() -> const Board& { return game_.board(); }, statusBar());
}

LevelOverview* Form1::levelOverview() const { return overview_; }

void Form1::showLevelOverview() {
  if (!overview_) {
    std::vector<ShelfLevel> shelf = readShelf(folder_);
    // Only a record needs the count: stars are what it is for.
    for (ShelfLevel& l : shelf)
      if (l.record > 0 && l.fewest == 0) {
        l.fewest = fewest_->of(l.number, l.cells);
        l.stars = starsFor(l.record, l.fewest);
      }
    overview_ = new LevelOverview(shelf, game_.fileNum(), pictures_, this);
    connect(fewest_, &FewestMoves::found, overview_, &LevelOverview::fewestFound);
    connect(overview_, &LevelOverview::chosen, this, [this](int n) {
      overview_->close();
      runCommand([this, n] { game_.selectLevel(int16_t(n)); });
    });
  }
  overview_->move(geometry().center() - overview_->rect().center());
  overview_->show();
  overview_->raise();
  overview_->activateWindow();
}

}  // namespace tavimo::app
