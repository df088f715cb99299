#pragma once
// 提示 (F3): searches the next push from the board and plays it on the main window's step
// queue, as a mouse walk ending in a push, once no other step is running.
#include <QObject>
#include <QTimer>

#include "assist/HintSearch.h"

class Dialogs;
class Form1;
class HintNotice;

class HintCommand : public QObject {
  Q_OBJECT
 public:
  HintCommand(Form1& form, Dialogs& dialogs);

  // Does nothing while a search runs or a found push waits for its turn.
  void ask();
  bool busy() const { return search_.running() || waiting_; }
  HintSearch& search() { return search_; }
  HintNotice* notice() const { return notice_; }

 private:
  void finished(const Hint& hint, const Board& from, HintSearch::End end);
  void playWhenIdle();
  void tell(const char* text);

  Form1& form_;
  Dialogs& dialogs_;
  HintSearch search_;
  HintNotice* notice_;
  QTimer idle_;
  bool waiting_ = false;
  HintPush push_;
  Board from_;
  Board level_;  // the level as loaded when the child asked
};
