/*
 * Lays out the launcher's window and connects its buttons to the browser, the speech service and
 * the main program. The controls are built in the constructor, and Form_Load() then fills in the
 * text and starts the first page. Button handlers clear the notice line before they act, so what
 * it shows afterwards concerns the latest action. Text3 supplies both the message to post and the
 * text to speak.
 */
#include "Form2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "LauncherPage.h"
#include "MessagePost.h"
#include "SpeechRequest.h"
#include "platform/Fonts.h"
#include "platform/Layout.h"

using namespace tavimo::platform;

namespace tavimo::launcher {

namespace {

// The outer size of 9930 x 5805 twips less the frame the window manager adds around it.
constexpr int ClientWidth = 662 - 8;
// At 15 twips to a pixel the outer size is 662 x 387, which leaves a client area of 654 x 353.
constexpr int ClientHeight = 387 - 34;

QString u(const char* text) { return QString::fromUtf8(text); }

}  // namespace

Form2::Form2(LauncherTargets targets, MainProgramStarter starter, QWidget* parent)
    : QWidget(parent, Qt::Window), targets_(std::move(targets)), starter_(std::move(starter)) {
  setWindowTitle("Form2");
  // The controls must exist before a resize event arrives, since Form_Resize() moves WebBrowser1
  // without a null check.
  buildControls();
  resize(ClientWidth, ClientHeight);
}

void Form2::buildControls() {
  // Created from the bottom of the stacking order upwards: a later sibling is drawn over an
  // earlier one.
  WebBrowser1 = new QWebEngineView(this);
  WebBrowser1->setPage(new LauncherPage(WebBrowser1));
  place(WebBrowser1, 2040, 120, 9255, 8535);
  // The signal belongs to the page object, so the connection has to come after setPage(); made
  // earlier, it would watch the page that was replaced.
  connect(WebBrowser1->page(), &QWebEnginePage::loadingChanged, this,
          &Form2::WebBrowser1_LoadingChanged);

  WebBrowser2 = new QWebEngineView(this);
  place(WebBrowser2, 120, 0, 1815, 7935);

  Picture1 = new QLabel(this);
  place(Picture1, 0, 0, 1935, 3135);
  Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Picture1->setPixmap(QPixmap(":/launcher/picture1.png"));
  Picture1->setAutoFillBackground(true);

  // As a child of Picture1, the button is placed relative to the picture and drawn over it.
  Command2 = new QPushButton(u("给Selvara留言"), Picture1);
  place(Command2, 120, 2280, 1455, 495);
  connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);

  Picture2 = new QFrame(this);
  Picture2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Picture2->setAutoFillBackground(true);
  place(Picture2, 0, 3120, 1935, 2655);

  // The launcher's messages go into the empty panel, one short line, never a modal box.
  lblNotice = new QLabel(Picture2);
  lblNotice->setGeometry(6, 6, twips(1935) - 12, twips(2655) - 12);
  lblNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblNotice->setWordWrap(true);
  lblNotice->setStyleSheet("color: #b02a37;");

  Text3 = new QLineEdit(this);
  place(Text3, 2880, 2040, 2655, 975);

  Command4 = new QPushButton(u("调用百度云的语音合成"), this);
  place(Command4, 3000, 1320, 2175, 495);
  Command4->setFont(windowsFont(u("宋体"), 9, true));
  connect(Command4, &QPushButton::clicked, this, &Form2::Command4_Click);

  Command5 = new QPushButton(u("打开其他窗口"), this);
  place(Command5, 5880, 2040, 2415, 495);
  Command5->setFont(windowsFont(u("宋体"), 15, true));
  connect(Command5, &QPushButton::clicked, this, &Form2::Command5_Click);
}

void Form2::Form_Load() {
  Text3->setText(u("123456789  0987654321"));
  if (!targets_.boardHomePage.isEmpty()) WebBrowser1->load(targets_.boardHomePage);
}

void Form2::keepBrowserTo(const QUrl& origin) {
  // The cast holds because buildControls() gave this view a LauncherPage; setting another kind of
  // page would break it. Each call also adds one more connection.
  auto* page = static_cast<LauncherPage*>(WebBrowser1->page());
  page->keepTo(origin);
  connect(page, &LauncherPage::navigationRefused, this, [this](const QUrl& url) {
    showNotice(u("这里只打开自带的留言板，没有打开：") + shownUrl(url));
  });
}

void Form2::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

void Form2::Form_Resize() {
  // Works in twips, 15 to a pixel: a width of 654 gives 9810 - 3333 = 6477. At 222 pixels the
  // result is -3 and the browser stays put; at 223 it is 12.
  const int browserWidth = width() * 15 - 3333;
  const int browserHeight = height() * 15;
  // A window too narrow for the browser leaves it where it was.
  if (browserWidth < 0 || browserHeight < 0) return;
  place(WebBrowser1, 2220, 0, browserWidth, browserHeight);
}

void Form2::Command2_Click() {
  showNotice({});
  // The script's answer arrives later, possibly after the window is gone; the QPointer is then
  // null and the callback does nothing.
  QPointer<Form2> self(this);
  // The script runs in whatever page the browser shows at that moment, in a script world apart
  // from the page's own variables. Any answer that does not convert to true brings up the notice.
  WebBrowser1->page()->runJavaScript(
      messagePostScript(posterName(), Text3->text()), QWebEngineScript::ApplicationWorld,
      [self](const QVariant& posted) {
        if (self && !posted.toBool()) self->showNotice(u("这一页没有留言板，不能留言。"));
      });
}

void Form2::Command4_Click() {
  showNotice({});
  const QUrl url = speechRequestUrl(targets_.speechHost, Text3->text(), targets_.speechClientId,
                                    targets_.speechToken);
  // Checked before loading, so that a bad service address leaves the current page in place and
  // only changes the notice.
  if (!url.isValid() || url.host().isEmpty()) {
    showNotice(u("语音合成服务的地址不对，请看看 selvara.ini。"));
    return;
  }
  WebBrowser1->load(url);
}

void Form2::Command5_Click() {
  showNotice({});
  const StartResult started = starter_.start();
  if (!started.ok) showNotice(started.error);
}

void Form2::WebBrowser1_LoadingChanged(const QWebEngineLoadingInfo& info) {
  // Other states leave the notice alone, so a page that loads does not wipe an earlier message.
  if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
    showNotice(u("网页打不开：") + shownUrl(info.url()));
}

QString Form2::notice() const { return lblNotice->text(); }

void Form2::showNotice(const QString& text) { lblNotice->setText(text); }

}  // namespace tavimo::launcher
