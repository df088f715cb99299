#pragma once
// The program's widget style: the desktop's style, except that the menu bar's arrow for menus
// that do not fit is read as the PNG it is. Qt's own style reads it with format detection,
// which loads every image format plugin and the JPEG library for an arrow the windows of
// this program never show.
#include <QProxyStyle>

namespace tavimo::app {

class ProgramStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override;
};

}  // namespace tavimo::app
