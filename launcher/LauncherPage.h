#pragma once
// The browser page of the launcher: it plays speech answers without a click, shows no error
// pages of its own (they would show the whole address, access token included) and keeps
// addresses out of the console log for the same reason.
#include <QWebEnginePage>

namespace tavimo::launcher {

class LauncherPage : public QWebEnginePage {
  Q_OBJECT
 public:
  explicit LauncherPage(QObject* parent = nullptr);

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int lineNumber, const QString& sourceID) override;
};

}  // namespace tavimo::launcher
