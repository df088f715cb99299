/*
 * Keeps the log as one string, trimmed at most once per append: 64001 characters shrink to 53761
 * before the new line goes in.
 */
#include "EventLog.h"

namespace tavimo::speech {

bool EventLog::append(const QString& first, const QString& second) {
  bool cut = false;
  if (text_.size() > Limit) {
    text_.remove(0, Cut);
    cut = true;
  }
  text_ += first + second + QStringLiteral("\r\n");
  return cut;
}

QString EventLog::eventLine(const QStringList& parts) {
  return QStringLiteral("  Event: ") + parts.join(QStringLiteral(", "));
}

}  // namespace tavimo::speech
