/*
 * Lays out the level designer's window and acts as the host of its LevelDesign. Mouse presses and
 * buttons go to design_, which decides what changes and calls back through paintCell,
 * paintPreview, drawGridLines and showMessage. The window keeps no copy of the level, only the
 * picture of it. The callbacks draw on picBack and PicSel, so both must exist before design_ is
 * first asked to do anything.
 */
#include "frmDesign.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "Palette.h"
#include "PictureBox.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Layout.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace tavimo::editors {

namespace {

// The window's inner area holds the board and the column of controls beside it.
constexpr int ClientWidth = 576;
// At 15 twips to a pixel the board ends at 488 x 426 and the palette's etched frame at x = 572, so
// both fit.
constexpr int ClientHeight = 428;

// Top left corner of a palette image, in twips.
struct PalettePlace {
  int left, top;
};
// Pic (0) ... (6): two columns, the eighth place (8040, 2520) left empty.
constexpr std::array<PalettePlace, palette::Count> PalettePlaces = {{
    {7440, 720}, {8040, 1320}, {8040, 720}, {7440, 2520}, {7440, 1320}, {8040, 1920}, {7440, 1920}}};

}  // namespace

frmDesign::frmDesign(const ProgramFolder& folder, Dialogs& dialogs, std::function<int()> fileNum,
                     QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      dialogs_(dialogs), fileNum_(std::move(fileNum)), design_(folder, *this) {
  setWindowTitle(QString::fromUtf8("设计关卡"));
  setWindowIcon(QIcon(QPixmap::fromImage(tiles_.picture(cell::pictureOf(cell::BoxOnTarget)))));
  setFixedSize(ClientWidth, ClientHeight);

  // The board box is a little larger than its 480 x 420 cells.
  picBack = new PictureBox(QSize(482, 422), true, this);
  place(picBack, 30, 0, 7290, 6390);
  // Uses pressed rather than clicked, so a cell is drawn as the button goes down, whichever button
  // it is.
  connect(picBack, &PictureBox::pressed, this, [this](float x, float y) { design_.press(x, y); });

  const QFont kai = windowsFont(QString::fromUtf8("楷体_GB2312"), 15.75, true);
  Label1 = new QLabel(QString::fromUtf8("可选的图"), this);
  Label1->setFont(kai);
  Label1->adjustSize();
  Label1->move(twips(7320), twips(120));

  for (int i = 0; i < palette::Count; ++i) {
    auto* pic = new PictureBox(QSize(30, 30), false, this);
    place(pic, PalettePlaces[size_t(i)].left, PalettePlaces[size_t(i)].top, 450, 450);
    // Pic (6) shows the man from the front, as the board draws code 57.
    pic->paintPicture(0, 0, pictureOf(palette::codeOf(i)));
    pic->setCursor(Qt::PointingHandCursor);
    // The loop index goes in by value and is the palette index that choose expects.
    connect(pic, &PictureBox::clicked, this, [this, i] { design_.choose(i); });
    Pic[size_t(i)] = pic;
  }

  Label2 = new QLabel(QString::fromUtf8("选中的图"), this);
  Label2->setFont(kai);
  Label2->adjustSize();
  Label2->move(twips(7320), twips(3360));

  PicSel = new PictureBox(QSize(30, 30), false, this);
  place(PicSel, 7500, 3885, 450, 450);

  auto button = [this](const char* caption, int top) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    place(b, 7440, top, 1095, 375);
    // Push buttons in a QDialog are auto-default, so without this Enter could trigger one of them.
    b->setAutoDefault(false);
    return b;
  };
  Command1 = button("保存设计", 4560);
  Command2 = button("重新设计", 5040);
  Command3 = button("退出", 5640);
  // The returned bool is not needed here, as save has already told the user the outcome through
  // showMessage.
  connect(Command1, &QPushButton::clicked, this, [this] { design_.save(fileNum_()); });
  connect(Command2, &QPushButton::clicked, this, [this] { design_.ResetDesign(); });
  connect(Command3, &QPushButton::clicked, this, &QDialog::reject);

  // Must stay last: it calls back into this object to paint the board, the preview and the lines.
  // The design_ member was built earlier with *this but only stored the reference.
  design_.ResetDesign();
}

void frmDesign::showModal() {
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  exec();
}

// Falls back to picture 0 for a code without a tile, so callers can draw the result without a null
// check.
const QImage& frmDesign::pictureOf(int32_t code) const {
  const QImage* pic = tiles_.pictureOfCode(code);
  return pic ? *pic : tiles_.picture(0);
}

void frmDesign::paintCell(int row, int col, int32_t code) {
  // Rows and columns count from 1: row 2, column 3 lands at (60, 30).
  picBack->paintPicture(30 * (col - 1), 30 * (row - 1), pictureOf(code));
  // Only schedules a repaint, so the many calls during a reset are merged rather than painted one
  // by one.
  picBack->refresh();
}

void frmDesign::paintPreview(int32_t code) {
  PicSel->paintPicture(0, 0, pictureOf(code));
  PicSel->refresh();
}

void frmDesign::drawGridLines() {
  QPainter p(&picBack->canvas());
  p.setPen(QColor(255, 255, 0));
  // Both ends are included, 17 lines down and 15 across; the last ones at 480 and 420 need the
  // box's extra two pixels.
  for (int x = 0; x <= 480; x += 30) p.drawLine(x, 0, x, 420);
  for (int y = 0; y <= 420; y += 30) p.drawLine(0, y, 480, y);
  picBack->refresh();
}

void frmDesign::showMessage(const std::string& text, Icon icon) {
  // The host's Icon is a separate type from the one in Dialogs, which keeps LevelDesign free of
  // the window's classes; it is translated here.
  dialogs_.message(this, QString::fromStdString(text), {},
                   icon == Icon::Critical ? Dialogs::Icon::Critical : Dialogs::Icon::Information);
}

void frmDesign::paintEvent(QPaintEvent*) {
  // The etched frame around the palette and the preview's frame, drawn beneath the controls.
  QPainter p(this);
  const QColor dark = palette().color(QPalette::WindowText);
  const QColor light = palette().color(QPalette::Base);
  auto rectangle = [&](int left, int top, int width, int height, const QColor& c) {
    p.setPen(c);
    // drawRect would otherwise fill the shape with whatever brush is set.
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the size given: 1215 twips are 81 pixels, so
    // 80 is passed.
    p.drawRect(twips(left), twips(top), twips(width) - 1, twips(height) - 1);
  };
  // The light frame lies 15 twips, one pixel, right of and below the dark one. It is drawn first
  // so that the dark lines win where the two cross, which gives the etched look.
  rectangle(7365, 615, 1215, 2535, light);
  rectangle(7350, 600, 1215, 2535, dark);
  // Pairs of a dark line and a light one a pixel lower, so even entries are dark. The first pair
  // runs between images ending at 1170 and those starting at 1320.
  const int rows[] = {1200, 1215, 1800, 1815, 2400, 2415};
  for (int i = 0; i < 6; ++i) {
    p.setPen(i % 2 == 0 ? dark : light);
    p.drawLine(twips(7365), twips(rows[i]), twips(8520), twips(rows[i]));
  }
  p.setPen(dark);
  // The upright pair stands between the two image columns, which end at 7890 and start at 8040.
  p.drawLine(twips(7980), twips(600), twips(7980), twips(3120));
  p.setPen(light);
  p.drawLine(twips(7995), twips(600), twips(7995), twips(3120));
  // Surrounds PicSel, which sits at (7500, 3885) inside it.
  rectangle(7350, 3840, 1245, 540, dark);
}

void frmDesign::keyPressEvent(QKeyEvent* e) {
  // Returns before QDialog sees the key, since its handler would close the window; other keys keep
  // their usual effect.
  if (e->key() == Qt::Key_Escape) return e->accept();
  QDialog::keyPressEvent(e);
}

}  // namespace tavimo::editors
