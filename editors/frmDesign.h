#pragma once
// The level designer window "设计关卡": a board to draw a level on, the seven-tile palette with
// its etched frame, the preview of the chosen tile and the three buttons.
#include <QDialog>
#include <array>
#include <functional>

#include "LevelDesign.h"
#include "game/TileSet.h"

namespace tavimo::platform { class Dialogs; }
class QLabel;
class QPushButton;

namespace tavimo::editors {

class PictureBox;

class frmDesign : public QDialog, private DesignHost {
  Q_OBJECT
 public:
  // fileNum gives the main window's FileNum; it is read at each save, as the game may move on
  // to another level while the designer is open.
  frmDesign(const platform::ProgramFolder& folder, platform::Dialogs& dialogs,
            std::function<int()> fileNum, QWidget* owner = nullptr);

  // 2 when the last thing done was a successful save.
  int16_t SaveFlag() const { return design_.SaveFlag; }
  LevelDesign& design() { return design_; }

  // Shows the window modally, centred on the screen, and returns when it has closed.
  void showModal();

  PictureBox* picBack = nullptr;
  PictureBox* PicSel = nullptr;
  std::array<PictureBox*, 7> Pic{};
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;

 protected:
  void paintEvent(QPaintEvent* e) override;
  // Esc would throw the design away; only 退出 and the close box end the window.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // DesignHost
  void paintCell(int row, int col, int32_t code) override;
  void paintPreview(int32_t code) override;
  void drawGridLines() override;
  void showMessage(const std::string& text, Icon icon) override;

  const QImage& pictureOf(int32_t code) const;

  platform::Dialogs& dialogs_;
  std::function<int()> fileNum_;
  game::TileSet tiles_;
  LevelDesign design_;
};

}  // namespace tavimo::editors
