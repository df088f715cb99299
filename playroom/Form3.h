#pragma once
// The About box "关于": the little box-pushing scene, a click on it pauses or resumes, a click on
// the credit asks for the animation's speed. Each opening starts afresh.
#include <QDialog>
#include <QImage>
#include <QTimer>

#include "AboutScene.h"
#include "game/TileSet.h"

namespace tavimo::platform { class Dialogs; }
class QFrame;
class QLabel;
class QPushButton;

namespace tavimo::playroom {

class Form3 : public QDialog {
  Q_OBJECT
 public:
  explicit Form3(platform::Dialogs& dialogs, QWidget* parent = nullptr);

  void Timer1_Timer();
  void Pic1_Click();
  void Label2_Click();

  const AboutScene& scene() const { return scene_; }
  // What Pic1 shows: the 7 x 7 scene, 30 pixels a cell.
  const QImage& picture() const { return picture_; }

  QLabel* Pic1 = nullptr;
  QPushButton* Command1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QFrame* Shape1 = nullptr;
  QTimer Timer1;

  static const char* credit();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void buildControls();
  void Form_Load();
  void drawScene();

  platform::Dialogs& dialogs_;
  game::TileSet tiles_;
  AboutScene scene_;
  QImage picture_;
};

}  // namespace tavimo::playroom
