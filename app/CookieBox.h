#pragma once
// The cookie box over the board: a text box in sand colours with a thin brown border, painted
// by hand so the main window needs no style sheet (see RoomButton).
#include <QLineEdit>

namespace tavimo::app {

class CookieBox : public QLineEdit {
 public:
  CookieBox(const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavimo::app
