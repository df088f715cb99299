#pragma once
// The rules of the trainer's face, without widgets: which composite of the image list is shown
// for a viseme, at the full face, and by the hidden picture controls.
#include <QColor>
#include <QImage>
#include <QString>

#include "MouthImageList.h"

namespace tavimo::speech {

class FacePictureSource;

class MouthFaceHost {
 public:
  virtual ~MouthFaceHost() = default;
  // A null picture means none: the box shows only its own background.
  virtual void showPicture(const QImage& picture) = 0;
  virtual void setTimer1Interval(int milliseconds) = 0;
  virtual void showLoadError(const QString& text) = 0;
};

class MouthFace {
 public:
  static constexpr int kEntries = 24;
  // Resource name and key of an image list entry (1 ... 24); the key is empty for most.
  static QString bitmapOfEntry(int entry);
  static QString keyOfEntry(int entry);

  explicit MouthFace(MouthFaceHost& host) : host_(host) {}

  // Fills entries 1 ... 24 in order, stopping at the first that fails, whose error the host
  // shows; then sets the list's colours: magenta is transparent, backColor fills the rest.
  // Above 1 device pixel per pixel the 2x drawings (NAME@2x) are loaded beside them and shown
  // instead, at the same logical size; without all of them the face stays at 1x.
  void LoadMouthPictures(const FacePictureSource& source, QColor backColor, qreal devicePixelRatio = 1);
  void showFullFace();
  void visemeStep(int viseme);
  void command2();
  void command3();
  void command4();
  void command5();
  void timer1Tick();

  int PictureCounter() const { return pictureCounter_; }
  void setPictureCounter(int value) { pictureCounter_ = value; }
  const MouthImageList& MouthImgList() const { return images_; }

 private:
  // Shows the composite; one that cannot be made (an entry failed to load) shows the full face,
  // and nothing at all when the full face is missing too.
  void show(const std::optional<QImage>& composite, const std::optional<QImage>& sharp);
  void showOverlay(int a, int b) { show(images_.Overlay(a, b), sharp_.Overlay(a, b)); }
  void showOverlay(const QString& a, const QString& b) { show(images_.Overlay(a, b), sharp_.Overlay(a, b)); }
  void loadSharpPictures(const FacePictureSource& source);

  MouthFaceHost& host_;
  MouthImageList images_;
  MouthImageList sharp_{2 * MouthImageList::kSide};  // empty at 1x
  int pictureCounter_ = 0;
};

}  // namespace tavimo::speech
