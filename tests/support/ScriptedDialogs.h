#pragma once
// Dialogs whose answers a test gives in advance; every box shown is recorded.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/Dialogs.h"

class ScriptedDialogs : public tavimo::platform::Dialogs {
 public:
  struct Shown {
    QString text, title;
    Icon icon = Icon::None;
    bool isInput = false;
  };
  void message(QWidget*, const QString& text, const QString& title, Icon icon) override {
    shown.push_back({text, title, icon, false});
    if (whileOpen) whileOpen();
  }
  QString input(QWidget*, const QString& prompt, const QString& title, const QString&) override {
    shown.push_back({prompt, title, Icon::None, true});
    if (whileOpen) whileOpen();
    return answers.isEmpty() ? QString() : answers.takeFirst();
  }

  QStringList answers;  // given to input boxes in order; "" once they run out
  std::vector<Shown> shown;
  std::function<void()> whileOpen;  // runs while each box is open, as the program's timers would
};
