#include "LauncherPage.h"

#include <QLoggingCategory>
#include <QUrl>
#include <QWebEngineSettings>

#include "SpeechRequest.h"

namespace tavimo::launcher {

Q_LOGGING_CATEGORY(pageLog, "selvara.page", QtWarningMsg)

LauncherPage::LauncherPage(QObject* parent) : QWebEnginePage(parent) {
  settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
}

void LauncherPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                            const QString& message, int lineNumber,
                                            const QString& sourceID) {
  const QString where = shownUrl(QUrl(sourceID));
  if (level == ErrorMessageLevel)
    qCWarning(pageLog, "%s:%d: %s", qPrintable(where), lineNumber, qPrintable(message));
  else
    qCDebug(pageLog, "%s:%d: %s", qPrintable(where), lineNumber, qPrintable(message));
}

}  // namespace tavimo::launcher
