#pragma once
// The trainer's face: the mouth pictures shown in VisemePicture as the voice speaks. The rules
// are MouthFace's; this puts its pictures into the box and runs the hidden Timer1.
#include <QImage>
#include <QObject>
#include <QTimer>

#include "MouthFace.h"

class QLabel;
class QWidget;
namespace tavimo::platform { class Dialogs; }

namespace tavimo::speech {

class FacePictureSource;

class MouthAnimation : private MouthFaceHost {
 public:
  // The pictures compiled into the program.
  MouthAnimation(QLabel* visemePicture, platform::Dialogs& dialogs, QWidget* dialogParent);
  // Pictures from another source (kept by reference; it must outlive this object).
  MouthAnimation(QLabel* visemePicture, platform::Dialogs& dialogs, QWidget* dialogParent,
                 const FacePictureSource& pictures);

  void LoadMouthPictures();       // once, at the trainer's start-up; sets the list's colours too
  void showFullFace();            // start-up, reset, end of every stream
  void visemeStep(int viseme);    // every Viseme event, 0 ... 21
  // The trainer's hidden picture controls.
  void command2();
  void command3();
  void command4();
  void command5();

  // The window keeps PictureCounter from one opening to the next.
  int PictureCounter() const { return face_.PictureCounter(); }
  void setPictureCounter(int value) { face_.setPictureCounter(value); }

  const MouthImageList& MouthImgList() const { return face_.MouthImgList(); }
  const QTimer& Timer1() const { return timer1_; }

 private:
  // Keeps the shown part of the picture fitted to the box when the box changes size.
  class BoxWatcher : public QObject {
   public:
    explicit BoxWatcher(MouthAnimation& owner) : owner_(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    MouthAnimation& owner_;
  };

  void putPictureInBox();
  void showPicture(const QImage& picture) override;
  void setTimer1Interval(int milliseconds) override;
  void showLoadError(const QString& text) override;

  QLabel* picture_;
  platform::Dialogs& dialogs_;
  QWidget* dialogParent_;
  const FacePictureSource& pictures_;
  MouthFace face_;
  QTimer timer1_;
  QImage shown_;
  BoxWatcher watcher_{*this};
};

}  // namespace tavimo::speech
