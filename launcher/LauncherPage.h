#pragma once
// The browser page of the launcher: it plays speech answers without a click, shows no error
// pages of its own (they would show the whole address, access token included) and keeps
// addresses out of the console log for the same reason.
#include <QUrl>
#include <QWebEnginePage>

namespace tavimo::launcher {

class LauncherPage : public QWebEnginePage {
  Q_OBJECT
 public:
  explicit LauncherPage(QObject* parent = nullptr);

  // From now on the page goes to and fetches from this origin only (nothing at all when it is
  // empty): every other navigation is refused, every other request blocked.
  void keepTo(const QUrl& origin);

 signals:
  void navigationRefused(const QUrl& url);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int lineNumber, const QString& sourceID) override;

 private:
  bool kept_ = false;
  QUrl origin_;
};

}  // namespace tavimo::launcher
