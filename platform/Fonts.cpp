#include "Fonts.h"

#include <QStringList>

namespace tavimo::platform {

QFont windowsFont(const QString& name, double points, bool bold, bool italic) {
  const QStringList cjkSans = {"WenQuanYi Zen Hei", "Noto Sans CJK SC", "Source Han Sans SC",
                               "Droid Sans Fallback"};
  QStringList families;
  if (name == QStringLiteral("宋体"))
    families = QStringList{"AR PL UMing CN", "Noto Serif CJK SC", "Source Han Serif SC"} + cjkSans;
  else if (name.startsWith(QStringLiteral("楷体")))
    families = QStringList{"AR PL UKai CN", "AR PL KaitiM GB", "KaiTi"} + cjkSans;
  else if (name == QStringLiteral("黑体"))
    families = cjkSans;
  else  // "MS Sans Serif" and anything else: Arial's metrics (narrower than DejaVu Sans, which
        // clips captions sized for the original face), CJK after it for Chinese text
    families = QStringList{"Liberation Sans", "DejaVu Sans"} + cjkSans;
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace tavimo::platform
