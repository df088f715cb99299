#include "Fonts.h"

#include <QFontDatabase>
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
  // Only the installed families. Qt asks fontconfig for a sorted list of fallbacks for a family
  // that is missing and for a face named with fallbacks; a missing family never draws a glyph.
  const QStringList all = QFontDatabase::families();
  QStringList installed;
  for (const QString& family : families)
    if (all.contains(family, Qt::CaseInsensitive)) installed << family;
  QFont font;
  font.setFamilies(installed.isEmpty() ? families : installed);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace tavimo::platform
