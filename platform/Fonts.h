#pragma once
// The fonts the windows name ("宋体", "楷体_GB2312", "黑体", "MS Sans Serif") mapped onto installed
// families, each with fallbacks so that Chinese text never renders as boxes.
#include <QFont>
#include <QString>

namespace tavimo::platform {

QFont windowsFont(const QString& name, double points, bool bold = false, bool italic = false);

}  // namespace tavimo::platform
