#pragma once
// The trainer's face: the mouth pictures shown in VisemePicture as the voice speaks.
// Until the face pictures exist the box only shows its background colour.
#include <QColor>

class QLabel;
class QWidget;
class Dialogs;

class MouthAnimation {
 public:
  MouthAnimation(QLabel* visemePicture, Dialogs& dialogs, QWidget* dialogParent);

  void LoadMouthPictures();       // once, at the trainer's start-up
  void showFullFace();            // start-up, reset, end of every stream
  void visemeStep(int viseme);    // every Viseme event, 0 ... 21
  // The trainer's hidden picture controls.
  void command2();
  void command3();
  void command4();
  void command5();

 private:
  QLabel* picture_;
  Dialogs& dialogs_;
  QWidget* dialogParent_;
};
