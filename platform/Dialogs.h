#pragma once
// Modal message and input boxes as the program's windows use them: OK-only message boxes that
// carry the program's title when none is given, and input boxes that answer "" on Cancel.
// Windows take a Dialogs& so tests can script the answers.
#include <QString>

class QWidget;

namespace tavimo::platform {

class Dialogs {
 public:
  enum class Icon { None, Information, Warning, Critical, Question, Praise };  // Praise: the man cheering
  virtual ~Dialogs() = default;

  virtual void message(QWidget* parent, const QString& text, const QString& title = {},
                       Icon icon = Icon::None) = 0;
  virtual QString input(QWidget* parent, const QString& prompt, const QString& title,
                        const QString& proposed) = 0;
};

// The title every box without its own shows.
QString programTitle();

class QtDialogs : public Dialogs {
 public:
  void message(QWidget* parent, const QString& text, const QString& title = {},
               Icon icon = Icon::None) override;
  QString input(QWidget* parent, const QString& prompt, const QString& title,
                const QString& proposed) override;
};

}  // namespace tavimo::platform
