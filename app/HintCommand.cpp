/*
 * Carries one request for a hint from the menu to a push played on the board. ask() starts a
 * search from the current position, finished() takes its result and either shows a message or
 * stores the push, and playWhenIdle() holds that push until the main window has no steps left. A
 * running search or a waiting push makes busy() true, so requests never overlap.
 */
#include "HintCommand.h"

#include "Form1.h"
#include "assist/HintNotice.h"
#include "assist/LevelShelf.h"
#include "game/BoardView.h"
#include "platform/Dialogs.h"

using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::playroom;

namespace tavimo::app {

HintCommand::HintCommand(Form1& form, Dialogs& dialogs)
    : QObject(&form), form_(form), dialogs_(dialogs) {
  idle_.setSingleShot(true);
  idle_.setInterval(50);
  connect(&idle_, &QTimer::timeout, this, &HintCommand::playWhenIdle);
  connect(&search_, &HintSearch::slow, this, [this] { notice()->showOver(); });
  connect(&search_, &HintSearch::finished, this, &HintCommand::finished);
}

HintNotice* HintCommand::notice() {
  if (!notice_) {
    notice_ = new HintNotice(form_.board());
    connect(notice_, &HintNotice::givenUp, &search_, &HintSearch::cancel);
  }
  return notice_;
}

void HintCommand::ask() {
  const Game& game = form_.game();
  if (busy() || (game.manRow() == 0 && game.manCol() == 0)) return;
  // Kept so that playWhenIdle() can tell a push made during the search from a change of level.
  level_ = game.levelCopy();
  // At the level's start the pack's own solution is known: no search at all.
  Position start;
  start.board = level_;
  // The stored solution applies only from the opening position, so both the man's square and the
  // boxes must match the loaded level.
  const bool atStart = findStoredMan(level_, start.ManRow, start.ManCol) && start.ManRow == game.manRow() &&
                       start.ManCol == game.manCol() && sameBoxes(game.board(), level_);
  search_.start(game.position(), atStart ? packSolution(game.folder(), game.fileNum(), level_.cells()) : "");
}

void HintCommand::finished(const Hint& hint, const Board& from, HintSearch::End end) {
  if (notice_) notice_->hide();
  if (end == HintSearch::End::Cancelled) return;
  if (end == HintSearch::End::TimedOut || hint.kind == Hint::Kind::GaveUp)
    return tell("这一关太大了，我想了好久也没想出来。\n你自己再试试看吧！");
  switch (hint.kind) {
    case Hint::Kind::Stuck:
      return tell("有个箱子卡住了，再也推不到目标上啦。\n点“撤消”退回一步，或者点“重来”从头再来吧！");
    case Hint::Kind::Impossible:
      return tell("这一关的箱子比目标多，怎么推也推不完。");
    case Hint::Kind::Push:
      push_ = hint.push;
      from_ = from;
      waiting_ = true;
      return playWhenIdle();
    default:
      return;
  }
}

void HintCommand::playWhenIdle() {
  // Looks again every 50 ms; waiting_ stays true meanwhile, so ask() refuses a second request.
  if (form_.stepsPending()) return idle_.start();
  waiting_ = false;
  const Game& game = form_.game();
  // Only boxes are compared: the man may have walked since, as the steps are worked out from his
  // present square.
  if (!sameBoxes(game.board(), from_)) {
    // A push while it searched: it starts again from there. Another level was not asked about.
    if (game.levelCopy() == level_ && (game.manRow() != 0 || game.manCol() != 0)) search_.start(game.position());
    return;
  }
  WalkPath steps;
  if (hintSteps(game.position(), push_, steps)) form_.playWalk(steps);
}

void HintCommand::tell(const char* text) {
  dialogs_.message(&form_, QString::fromUtf8(text), QString::fromUtf8("提示"), Dialogs::Icon::Information);
}

}  // namespace tavimo::app
