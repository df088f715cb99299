#include "MouthAnimation.h"

#include <QLabel>

MouthAnimation::MouthAnimation(QLabel* visemePicture, Dialogs& dialogs, QWidget* dialogParent)
    : picture_(visemePicture), dialogs_(dialogs), dialogParent_(dialogParent) {}

void MouthAnimation::LoadMouthPictures() {}
void MouthAnimation::showFullFace() {}
void MouthAnimation::visemeStep(int) {}
void MouthAnimation::command2() {}
void MouthAnimation::command3() {}
void MouthAnimation::command4() {}
void MouthAnimation::command5() {}
