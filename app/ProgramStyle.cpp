/*
 * Builds the toolbar extension arrow from PNG resources and leaves other icons to the base style.
 */
#include "ProgramStyle.h"

#include <QGuiApplication>
#include <QStyleOption>

#include "resources/Picture.h"

namespace tavimo::app {

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                 const QWidget* widget) const {
  if (which != SP_ToolBarHorizontalExtensionButton) return QProxyStyle::standardIcon(which, option, widget);
  // Without an option to ask, the application's layout direction decides.
  const bool rtl = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
  const QString prefix = QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1")
                             .arg(rtl ? QStringLiteral("rtl-") : QString());
  QIcon icon;
  // Size 16 gives toolbar-ext-h-16.png, or toolbar-ext-h-rtl-16.png from right to left; a size
  // that fails to load is skipped.
  for (int size : {8, 16, 32}) {
    const QImage image = resources::picture(prefix + QString::number(size) + QStringLiteral(".png"));
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon.isNull() ? QProxyStyle::standardIcon(which, option, widget) : icon;
}

}  // namespace tavimo::app
