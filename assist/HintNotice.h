#pragma once
// The small "正在想…" box over the board while a long hint search runs, with a button to give up.
#include <QFrame>

namespace tavimo::assist {

class HintNotice : public QFrame {
  Q_OBJECT
 public:
  explicit HintNotice(QWidget* parent);

  // Shown centred at the top of the parent.
  void showOver();

 signals:
  void givenUp();
};

}  // namespace tavimo::assist
