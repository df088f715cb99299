#include "MouthAnimation.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include "FacePictures.h"
#include "platform/Dialogs.h"

using namespace tavimo::platform;

namespace tavimo::speech {

namespace {
const CompiledFacePictures& compiledPictures() {
  static const CompiledFacePictures pictures;
  return pictures;
}
}  // namespace

MouthAnimation::MouthAnimation(QLabel* visemePicture, Dialogs& dialogs, QWidget* dialogParent)
    : MouthAnimation(visemePicture, dialogs, dialogParent, compiledPictures()) {}

MouthAnimation::MouthAnimation(QLabel* visemePicture, Dialogs& dialogs, QWidget* dialogParent,
                               const FacePictureSource& pictures)
    : picture_(visemePicture), dialogs_(dialogs), dialogParent_(dialogParent), pictures_(pictures),
      face_(*this) {
  // The picture sits at the box's top-left at its own size; the box cuts what does not fit.
  picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture_->setScaledContents(false);
  picture_->installEventFilter(&watcher_);
  QObject::connect(&timer1_, &QTimer::timeout, [this] { face_.timer1Tick(); });
}

void MouthAnimation::LoadMouthPictures() {
  face_.LoadMouthPictures(pictures_, QApplication::palette().color(QPalette::Button),
                          picture_->devicePixelRatioF());
}

void MouthAnimation::showFullFace() { face_.showFullFace(); }
void MouthAnimation::visemeStep(int viseme) { face_.visemeStep(viseme); }
void MouthAnimation::command2() { face_.command2(); }
void MouthAnimation::command3() { face_.command3(); }
void MouthAnimation::command4() { face_.command4(); }
void MouthAnimation::command5() { face_.command5(); }

void MouthAnimation::showPicture(const QImage& picture) {
  shown_ = picture;
  putPictureInBox();
}

// A label draws its whole pixmap, over its own border; give it only the part that fits inside.
void MouthAnimation::putPictureInBox() {
  if (shown_.isNull()) {
    picture_->clear();
    return;
  }
  // In the picture's own pixels: a 2x face has two for each pixel of the box.
  const QSize inside = picture_->contentsRect().size() * shown_.devicePixelRatio();
  picture_->setPixmap(QPixmap::fromImage(shown_.copy(0, 0, qMin(shown_.width(), inside.width()),
                                                     qMin(shown_.height(), inside.height()))));
}

bool MouthAnimation::BoxWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::ContentsRectChange)
    owner_.putPictureInBox();
  return QObject::eventFilter(watched, event);
}

void MouthAnimation::setTimer1Interval(int milliseconds) { timer1_.start(milliseconds); }

void MouthAnimation::showLoadError(const QString& text) {
  dialogs_.message(dialogParent_, text, QStringLiteral("Load Images Error"));
}

}  // namespace tavimo::speech
