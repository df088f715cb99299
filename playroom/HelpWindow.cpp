/*
 * Shows local HTML pages in a text browser below a row of two buttons. The browser keeps the page
 * history itself, so the buttons only call its slots and its signal tells when going back is
 * possible.
 */
#include "HelpWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/Fonts.h"

using namespace tavimo::platform;

namespace tavimo::playroom {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

HelpWindow::HelpWindow(const QString& indexFile, QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(u("帮助"));
  setWindowIcon(QIcon(":/tiles/tavimo.png"));
  resize(640, 560);

  back_ = new QPushButton(u("◀ 后退"), this);
  home_ = new QPushButton(u("目录"), this);
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(false);
  browser_->setFont(windowsFont(u("宋体"), 12));
  browser_->setSource(QUrl::fromLocalFile(indexFile));

  // The first page was set before the signal below was connected, so the starting state is given
  // by hand.
  back_->setEnabled(false);
  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  // Home returns to the first page of the history, which is indexFile.
  connect(home_, &QPushButton::clicked, browser_, &QTextBrowser::home);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);

  auto* bar = new QHBoxLayout;
  bar->addWidget(back_);
  bar->addWidget(home_);
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(browser_);
}

QString HelpWindow::missingText(const QString& indexFile) {
  return u("找不到帮助文件：\n%1\n\n请把程序自带的 help 文件夹放回程序所在的文件夹，或者重新安装本程序。")
      .arg(indexFile);
}

}  // namespace tavimo::playroom
