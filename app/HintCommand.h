#pragma once
// 提示 (F3): searches the next push from the board and plays it on the main window's step
// queue, as a mouse walk ending in a push, once no other step is running.
#include <QObject>
#include <QTimer>

#include "assist/HintSearch.h"

namespace tavimo::assist { class HintNotice; }
namespace tavimo::platform { class Dialogs; }

namespace tavimo::app {

class Form1;

class HintCommand : public QObject {
  Q_OBJECT
 public:
  HintCommand(Form1& form, platform::Dialogs& dialogs);

  // Does nothing while a search runs or a found push waits for its turn.
  void ask();
  bool busy() const { return search_.running() || waiting_; }
  assist::HintSearch& search() { return search_; }
  // Made the first time a search is slow: most starts never need it.
  assist::HintNotice* notice();

 private:
  void finished(const assist::Hint& hint, const game::Board& from, assist::HintSearch::End end);
  void playWhenIdle();
  void tell(const char* text);

  Form1& form_;
  platform::Dialogs& dialogs_;
  assist::HintSearch search_;
  assist::HintNotice* notice_ = nullptr;
  QTimer idle_;
  bool waiting_ = false;
  assist::HintPush push_;
  game::Board from_;
  game::Board level_;  // the level as loaded when the child asked
};

}  // namespace tavimo::app
