/*
 * Holds a browser page to one origin at two levels: the page checks its navigations itself, and an
 * interceptor checks the requests it sends. Both use sameOrigin(), and both start only with
 * keepTo(); until then neither limits the page. Script console messages go to a log category, with
 * their source address shortened first.
 */
#include "LauncherPage.h"

#include <QLoggingCategory>
#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include "SameOrigin.h"
#include "SpeechRequest.h"

namespace tavimo::launcher {

Q_LOGGING_CATEGORY(pageLog, "selvara.page", QtWarningMsg)

namespace {

// Blocks every request of the page, sub-resources included, that leaves the origin.
class OneOriginRequests : public QWebEngineUrlRequestInterceptor {
 public:
  OneOriginRequests(const QUrl& origin, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), origin_(origin) {}

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (!sameOrigin(info.requestUrl(), origin_)) info.block(true);
  }

 private:
  const QUrl origin_;
};

}  // namespace

LauncherPage::LauncherPage(QObject* parent) : QWebEnginePage(parent) {
  settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
}

void LauncherPage::keepTo(const QUrl& origin) {
  // A flag of its own, because an empty origin is a valid choice: sameOrigin() then matches
  // nothing, and every navigation is refused.
  kept_ = true;
  origin_ = origin;
  // The page owns the interceptor as its QObject parent; a second call installs a new one, and the
  // earlier one lives until the page goes.
  setUrlRequestInterceptor(new OneOriginRequests(origin, this));
}

bool LauncherPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (kept_ && !sameOrigin(url, origin_)) {
    emit navigationRefused(url);
    return false;
  }
  return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

void LauncherPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                            const QString& message, int lineNumber,
                                            const QString& sourceID) {
  const QString where = shownUrl(QUrl(sourceID));
  // The category starts at warning level, so messages below an error stay hidden unless logging
  // rules enable debug output.
  if (level == ErrorMessageLevel)
    qCWarning(pageLog, "%s:%d: %s", qPrintable(where), lineNumber, qPrintable(message));
  else
    qCDebug(pageLog, "%s:%d: %s", qPrintable(where), lineNumber, qPrintable(message));
}

}  // namespace tavimo::launcher
