// The main window's helpers beside the puzzle: 提示 (F3) and the stuck-box word in the status bar.
#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include "Form1.h"
#include "HintCommand.h"
#include "assist/StuckNote.h"

void Form1::buildAssist() {
  hint_ = new HintCommand(*this, dialogs_);
  mnuMain_Hint = mnuMain->addAction(QString::fromUtf8("提示"), QKeySequence(Qt::Key_F3));
  connect(mnuMain_Hint, &QAction::triggered, hint_, &HintCommand::ask);

  stuckNote_ = new StuckNote([this]() -> const Board& { return game_.board(); }, this);
  statusBar()->addPermanentWidget(stuckNote_);
}
