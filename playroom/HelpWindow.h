#pragma once
// The program's help: our own HTML pages in the folder "help", shown beside the main window
// without blocking it.
#include <QWidget>

class QTextBrowser;
class QPushButton;

namespace tavimo::playroom {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* IndexPage = "help/index.html";

  // indexFile must exist; the caller tells the user when it does not (missingText).
  explicit HelpWindow(const QString& indexFile, QWidget* parent = nullptr);

  static QString missingText(const QString& indexFile);

  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* home_ = nullptr;
};

}  // namespace tavimo::playroom
