/*
 * Runs a modal box in which a timer drives a small board animation. Each tick advances the scene,
 * paints its cells into one kept image and hands a copy to the picture label. Mouse releases on
 * the two watched labels arrive through the event filter and either toggle the timer or ask for a
 * new interval. Whether the timer is active is the only record of a pause.
 */
#include "Form3.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Layout.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace tavimo::playroom {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

const char* Form3::credit() { return "Tavimo出品"; }

Form3::Form3(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  // The image is sized in device pixels: at a ratio of 1.5 it is 315 x 315, while the painter
  // still works in 210 x 210 units because the ratio is set on it below.
  picture_ = QImage(QSize(7 * 30, 7 * 30) * devicePixelRatioF(), QImage::Format_RGB32);
  picture_.setDevicePixelRatio(devicePixelRatioF());
  setWindowTitle(u("关于"));
  setWindowIcon(QIcon(":/tiles/tavimo.png"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  buildControls();
  connect(&Timer1, &QTimer::timeout, this, &Form3::Timer1_Timer);
  // Must come last: it draws into Pic1, which buildControls creates, and starts the timer
  // connected just above.
  Form_Load();
}

void Form3::buildControls() {
  // The outer size of the design is taken as the inside, so nothing of the strip is cut off.
  setFixedSize(twips(3285), twips(4005));
  // A warm, light background for the whole box; the green credit's own background follows it.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 246, 214));
  setPalette(pal);
  setAutoFillBackground(true);

  // Created from the bottom of the stacking order upwards.
  Shape1 = new QFrame(this);
  Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Shape1->setLineWidth(1);
  QPalette black = Shape1->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  Shape1->setPalette(black);
  place(Shape1, 0, 3360, 3255, 615);

  const QFont creditFont = windowsFont(u("楷体_GB2312"), 18, true);
  Label1 = new QLabel(u(credit()), this);
  Label1->setFont(creditFont);
  Label1->setAutoFillBackground(true);
  QPalette green = Label1->palette();
  green.setColor(QPalette::WindowText, QColor(0, 255, 0));
  Label1->setPalette(green);
  Label1->move(twips(1320), twips(3480));
  Label1->adjustSize();

  Label2 = new QLabel(u(credit()), this);
  Label2->setFont(creditFont);
  // Without a background of its own, this label lets the green text beneath show as an edge around
  // the black.
  Label2->setAttribute(Qt::WA_TranslucentBackground);
  QPalette ink = Label2->palette();
  ink.setColor(QPalette::WindowText, Qt::black);
  Label2->setPalette(ink);
  Label2->move(twips(1335), twips(3495));  // one pixel right of and below the green line
  Label2->adjustSize();
  Label2->setCursor(Qt::PointingHandCursor);
  // QLabel has no clicked signal, so its mouse events are watched instead.
  Label2->installEventFilter(this);

  Command1 = new QPushButton(u("确定"), this);
  Command1->setFont(windowsFont(u("楷体_GB2312"), 12, true));
  place(Command1, 60, 3420, 1215, 495);
  Command1->setDefault(true);
  Command1->setStyleSheet("QPushButton { color: white; background: #3cb371; border: 2px solid white;"
                          " border-radius: 10px; } QPushButton:pressed { background: #2e8b57; }");
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

  Pic1 = new QLabel(this);
  Pic1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Pic1->setLineWidth(2);
  Pic1->setAlignment(Qt::AlignCenter);
  place(Pic1, 0, 0, 3210, 3210);
  Pic1->setToolTip(u("奇数次点击停止动画，偶数次点击继续动画"));
  Pic1->installEventFilter(this);
}

void Form3::Form_Load() {
  Timer1.stop();
  scene_.reset();
  drawScene();
  Timer1.setInterval(AboutScene::DefaultInterval);
  Timer1.start();
}

// Row and column count from 1, so cell (2,3) is painted at x 60, y 30. A code without a picture
// leaves what the image already held there.
void Form3::drawScene() {
  QPainter p(&picture_);
  for (int r = 1; r <= AboutScene::Size; ++r)
    for (int c = 1; c <= AboutScene::Size; ++c)
      if (const QImage* pic = tiles_.pictureOfCode(scene_.at(r, c)))
        p.drawImage(QPoint(30 * (c - 1), 30 * (r - 1)), *pic);
  // Painting is finished before the image is converted for the label.
  p.end();
  Pic1->setPixmap(QPixmap::fromImage(picture_));
}

// Stopping and restarting makes the interval count from the end of the drawing, so slow painting
// cannot pile up ticks.
void Form3::Timer1_Timer() {
  Timer1.stop();
  scene_.advance();
  drawScene();
  Timer1.start();
}

void Form3::Pic1_Click() {
  if (Timer1.isActive()) Timer1.stop();
  else Timer1.start();
}

// The scene stands still while the prompt is open. Afterwards the timer starts in any case, so an
// animation paused by a click runs again.
void Form3::Label2_Click() {
  Timer1.stop();
  const QString answer =
      dialogs_.input(this, u("请输入动画设置的时间(毫秒)"), u("输入"), QStringLiteral("300"));
  // The present interval goes in as the fallback, so an unusable answer changes nothing.
  Timer1.setInterval(aboutInterval(answer.toStdString(), Timer1.interval()));
  Timer1.start();
}

bool Form3::eventFilter(QObject* watched, QEvent* e) {
  // A click is a press and a release over the same control.
  if (e->type() == QEvent::MouseButtonRelease) {
    // The cast holds because the filter is installed only on the two labels, both widgets.
    auto* w = static_cast<QWidget*>(watched);
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::LeftButton && w->rect().contains(m->position().toPoint())) {
      if (watched == Pic1) Pic1_Click();
      else if (watched == Label2) Label2_Click();
    }
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace tavimo::playroom
