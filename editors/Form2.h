#pragma once
// The map editor window "设计窗口": a green tool bar with the palette and four picture buttons,
// the pointer's cell, and the board painted while painting is switched on.
// The window object lives as long as the main window, so PaintOn lasts from one opening to the next.
#include <QDialog>
#include <array>

#include "MapEditor.h"
#include "game/TileSet.h"

namespace tavimo::platform { class Dialogs; }
class QLabel;
class QToolButton;
class QWidget;

namespace tavimo::editors {

class Casing;
class PictureBox;

class Form2 : public QDialog {
  Q_OBJECT
 public:
  Form2(const platform::ProgramFolder& folder, platform::Dialogs& dialogs,
        QWidget* parent = nullptr);

  // The opening steps, run at every opening.
  void Form_Load();
  // Form_Load, then shown modally, centred on the screen; returns when it has closed.
  void showModal();

  MapEditor& editor() { return editor_; }

  void DrawGrid();
  void DrawTiles();
  void RedrawMap();

  QWidget* Picture1 = nullptr;  // the tool bar
  QLabel* Label1 = nullptr;
  std::array<PictureBox*, 7> Pic{};
  Casing* Casing0 = nullptr;  // around the chosen palette image
  std::array<QToolButton*, 4> Command1{};
  QLabel* Label2_0 = nullptr;
  QLabel* lblXY = nullptr;
  QLabel* Label2_1 = nullptr;
  PictureBox* picBack = nullptr;
  Casing* Casing1 = nullptr;  // on the cell being painted

 protected:
  // Esc would throw the map away; only 退出 and the close box end the window.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Pic_Click(int index);
  void picBack_Click();
  void picBack_MouseMove(float x, float y);
  void moveCasingToPointer();
  void Command1_Click(int index);
  void report(const MapEditor::FileResult& result);
  const QImage* pictureOf(int32_t code) const;

  platform::Dialogs& dialogs_;
  game::TileSet tiles_;
  MapEditor editor_;
};

}  // namespace tavimo::editors
