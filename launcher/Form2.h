#pragma once
// The launcher's window: the browser on the right with a text box and two buttons floating over
// it, and a picture with the post button on the left.
#include <QString>
#include <QUrl>
#include <QWidget>

#include "MainProgramStarter.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWebEngineLoadingInfo;
class QWebEngineView;

namespace tavimo::launcher {

// Where the window's browser goes: the board's home page and the speech service.
struct LauncherTargets {
  QUrl boardHomePage;
  QString speechHost;
  QString speechClientId;
  QString speechToken;
};

class Form2 : public QWidget {
  Q_OBJECT
 public:
  Form2(LauncherTargets targets, MainProgramStarter starter, QWidget* parent = nullptr);

  // The window's opening steps: the start text, then the board's home page.
  void Form_Load();

  void Command2_Click();  // "给Selvara留言"
  void Command4_Click();  // "调用百度云的语音合成"
  void Command5_Click();  // "打开其他窗口"

  // The browser goes to and fetches from this origin only; anything else is refused and told.
  void keepBrowserTo(const QUrl& origin);

  // The one-line message the launcher shows the user (no modal boxes); empty when none.
  QString notice() const;
  void showNotice(const QString& text);

  const MainProgramStarter& starter() const { return starter_; }

  // Controls by their names, for the tests.
  QPushButton* Command5 = nullptr;
  QPushButton* Command4 = nullptr;
  QLineEdit* Text3 = nullptr;
  QFrame* Picture2 = nullptr;
  QLabel* Picture1 = nullptr;
  QPushButton* Command2 = nullptr;
  QWebEngineView* WebBrowser2 = nullptr;
  QWebEngineView* WebBrowser1 = nullptr;
  QLabel* lblNotice = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildControls();
  void Form_Resize();
  void WebBrowser1_LoadingChanged(const QWebEngineLoadingInfo& info);

  LauncherTargets targets_;
  MainProgramStarter starter_;
};

}  // namespace tavimo::launcher
