/*
 * Builds the map editor's dialog and turns its mouse and button events into calls on a MapEditor,
 * which holds the cells, the pen and the painting switch. A pointer move goes through
 * picBack_MouseMove to the editor, which writes the cell, and then the canvas is redrawn from
 * MapCells. Opening and clearing a map likewise change MapCells first and redraw after. Form_Load
 * puts map, pen, frames and canvas into step, so it has to run before the window is shown;
 * showModal sees to that.
 */
#include "Form2.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

#include "Casing.h"
#include "Palette.h"
#include "PictureBox.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Layout.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace tavimo::editors {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The palette image of each code; Pic (6) is the man seen from behind, as this board draws 57.
constexpr std::array<int, palette::Count> PictureIndex = {0, 1, 2, 3, 4, 5, 6};

// The window's inner area holds the tool bar and the board with its border.
constexpr int ClientWidth = 488;
// At 15 twips to a pixel the board starts at (2, 80) and measures 484 x 424 with its border, so it
// ends at 486 and 504, two pixels inside this area.
constexpr int ClientHeight = 506;

}  // namespace

Form2::Form2(const ProgramFolder& folder, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      dialogs_(dialogs), editor_(folder) {
  setWindowTitle(QString::fromUtf8("设计窗口"));
  setWindowIcon(QIcon(QPixmap::fromImage(tiles_.picture(cell::pictureOf(cell::ManStored)))));
  setFixedSize(ClientWidth, ClientHeight);
  const QFont song = windowsFont(QString::fromUtf8("宋体"), 9);
  setFont(song);

  Picture1 = new QWidget(this);
  place(Picture1, 30, 30, 6375, 855);
  // A plain child widget does not fill itself from its palette by default, so without this the
  // green would not show.
  Picture1->setAutoFillBackground(true);
  QPalette green = Picture1->palette();
  green.setColor(QPalette::Window, QColor(0, 128, 0));
  Picture1->setPalette(green);

  Label1 = new QLabel(QString::fromUtf8("选择图案，然后在编辑区单击鼠标并移动"), Picture1);
  place(Label1, 120, 0, 3255, 255);
  Label1->setStyleSheet("color: rgb(255, 255, 0); background: transparent;");

  // The index is captured by value, so each image keeps its own number for Pic_Click. Places are
  // 480 twips apart for boxes of 450, which leaves a gap of two pixels.
  for (int i = 0; i < palette::Count; ++i) {
    auto* pic = new PictureBox(QSize(30, 30), false, Picture1);
    place(pic, 120 + 480 * i, 255, 450, 450);
    pic->paintPicture(0, 0, tiles_.picture(PictureIndex[size_t(i)]));
    pic->setCursor(Qt::PointingHandCursor);
    connect(pic, &PictureBox::clicked, this, [this, i] { Pic_Click(i); });
    Pic[size_t(i)] = pic;
  }
  Casing0 = new Casing(QColor(255, 255, 0), 3, Picture1);
  Casing0->resize(30, 30);

  // The three arrays run in parallel, and their order is also the case order in Command1_Click;
  // move an entry in one and the others must follow.
  const char* captions[] = {"打开", "保存", "清空", "退出"};
  const char* pictures[] = {":/editors/open.png", ":/editors/save.png", ":/editors/clear.png",
                            ":/editors/exit.png"};
  const int lefts[] = {3495, 4200, 4905, 5610};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(Picture1);
    b->setText(QString::fromUtf8(captions[i]));
    b->setIcon(QIcon(QString::fromLatin1(pictures[i])));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoFillBackground(true);
    // Children inherit Picture1's green palette; the dialog's own palette gives the buttons back
    // their normal background.
    b->setPalette(QDialog::palette());
    place(b, lefts[i], 0, 705, 795);
    connect(b, &QToolButton::clicked, this, [this, i] { Command1_Click(i); });
    Command1[size_t(i)] = b;
  }

  Label2_0 = new QLabel(QString::fromUtf8("当前鼠标位置："), this);
  Label2_0->adjustSize();
  Label2_0->move(twips(120), twips(960));
  lblXY = new QLabel(this);
  lblXY->move(twips(1440), twips(960));
  Label2_1 = new QLabel(QString::fromUtf8("方块排列：16*14"), this);
  Label2_1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label2_1->adjustSize();
  Label2_1->move(twips(4950), twips(960));

  // Sized so that its inner drawing area is exactly 16 x 14 cells.
  picBack = new PictureBox(QSize(480, 420), true, this);
  picBack->move(twips(30), twips(1200));
  picBack->setCursor(Qt::CrossCursor);
  connect(picBack, &PictureBox::clicked, this, &Form2::picBack_Click);
  connect(picBack, &PictureBox::moved, this, &Form2::picBack_MouseMove);
  // A child of picBack, so its position counts from the box's outer corner, border included.
  Casing1 = new Casing(Qt::white, 3, picBack);
  Casing1->resize(30, 30);
  Casing1->hide();
}

// Brings map, pen and display back to their starting state. The painting switch is left alone, so
// a map can open with painting on and no frame until the pointer moves.
void Form2::Form_Load() {
  Casing0->raise();
  editor_.load();
  // load() has already chosen pen 3; going through Pic_Click as well puts the yellow frame on the
  // matching image.
  Pic_Click(3);
  // Cells are shown counting from 1, so "0，0" stands for no position yet.
  lblXY->setText(QString::fromUtf8("0，0"));
  lblXY->adjustSize();
  Casing1->hide();  // hidden at each opening, even when painting stayed on
  Casing1->move(picBack->contentsRect().topLeft());
  DrawGrid();
  DrawTiles();
  picBack->refresh();
}

void Form2::showModal() {
  Form_Load();
  // rect() starts at 0, so subtracting its centre from the screen's gives the top left corner: on
  // a free area of 1920 x 1080, (959, 539) - (243, 252) = (716, 287).
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  exec();
}

// Searches the palette for the code. The result points into tiles_, so the caller must not delete
// it and must expect null.
const QImage* Form2::pictureOf(int32_t code) const {
  for (int i = 0; i < palette::Count; ++i)
    if (palette::codeOf(i) == code) return &tiles_.picture(PictureIndex[size_t(i)]);
  return nullptr;  // other codes show the white background and the cell lines
}

// Draws only the inner lines, 15 down and 13 across for a 16 x 14 map; the outer edge is left to
// the box's border.
void Form2::DrawGrid() {
  QImage& canvas = picBack->canvas();
  QPainter p(&canvas);
  p.setPen(palette().color(QPalette::Button));
  const float w = editor_.CellWidth, h = editor_.CellHeight;
  // On a screen with pixel ratio 2 the image is 960 x 840, yet this gives 480 x 420, the units the
  // painter works in.
  const QSizeF size = canvas.deviceIndependentSize();  // in inner pixels at every zoom
  for (int i = 1; i <= editor_.GridCols - 1; ++i)
    p.drawLine(QPointF(i * w, 0), QPointF(i * w, size.height()));
  for (int i = 1; i <= editor_.GridRows - 1; ++i)
    p.drawLine(QPointF(0, i * h), QPointF(size.width(), i * h));
}

void Form2::DrawTiles() {
  QPainter p(&picBack->canvas());
  // Element k lies in column k % 16 and row k / 16: k = 37 is column 5, row 2, drawn at (150, 60).
  for (int k = 0; k < int(editor_.MapCells.size()); ++k) {
    if (const QImage* pic = pictureOf(editor_.MapCells[size_t(k)]))
      p.drawImage(QPointF((k % 16) * editor_.CellWidth, (k / 16) * editor_.CellHeight), *pic);
  }
}

void Form2::RedrawMap() {
  // DrawTiles skips codes without a picture, so without the white fill an old tile would stay
  // visible there. Lines come before tiles, which may cover them.
  picBack->canvas().fill(Qt::white);
  DrawGrid();
  DrawTiles();
  picBack->refresh();
}

// The index must be 0 to 6: choose ignores others, but the array access below does not check.
void Form2::Pic_Click(int index) {
  editor_.choose(index);
  Casing0->move(Pic[size_t(index)]->pos());
  Casing0->raise();
}

void Form2::picBack_Click() {
  // A click only flips the switch and writes no cell; painting then follows pointer moves with no
  // button held, until the next click.
  editor_.togglePaint();
  // The frame appears on the cell under the pointer, not where painting last stopped.
  if (editor_.PaintOn != num::False) moveCasingToPointer();
  Casing1->setVisible(editor_.PaintOn != num::False);
}

void Form2::picBack_MouseMove(float x, float y) {
  // By the time this returns true the cell has already been written if painting is on, so the code
  // below only has to show it. Beside the cells, text and frame stay as they were.
  if (!editor_.pointerMoved(x, y)) return;
  lblXY->setText(q(editor_.pointerText()));
  lblXY->adjustSize();
  if (editor_.PaintOn != num::False) {
    moveCasingToPointer();
    RedrawMap();
  }
}

void Form2::moveCasingToPointer() {
  // The inner area begins after the two-pixel border: column 15, row 13 gives (2 + 450, 2 + 390) =
  // (452, 392).
  Casing1->move(picBack->contentsRect().topLeft() +
                QPoint(int(editor_.PointerCol * editor_.CellWidth),
                       int(editor_.PointerRow * editor_.CellHeight)));
}

// An empty message means there is nothing to tell, which covers both success and an empty name.
void Form2::report(const MapEditor::FileResult& result) {
  if (!result.message.empty())
    dialogs_.message(this, q(result.message), q(result.title),
                     result.warning ? Dialogs::Icon::Warning : Dialogs::Icon::None);
}

void Form2::Command1_Click(int index) {
  switch (index) {
    case 0: {
      const QString name = dialogs_.input(this, QString::fromUtf8("请输入地图名称："),
                                          QString::fromUtf8("载入地图"), QStringLiteral("BOX1.BBK"));
      const MapEditor::FileResult r = editor_.open(name.toStdString());
      // MapCells changes only when done is true, so a refused or failed open leaves the board as
      // it is.
      if (r.done) RedrawMap();
      report(r);
      break;
    }
    case 1: {
      const QString name = dialogs_.input(this, QString::fromUtf8("请输入地图名称："),
                                          QString::fromUtf8("储存地图"), QString());
      // A successful save carries no message and therefore passes silently.
      report(editor_.save(name.toStdString()));
      break;
    }
    case 2:
      editor_.clear();
      RedrawMap();
      break;
    case 3:
      // Ends the exec() loop in showModal; nothing asks about unsaved cells.
      reject();
      break;
  }
}

void Form2::keyPressEvent(QKeyEvent* e) {
  // QDialog's own handler would reject the dialog on Esc, so the key must not reach it.
  if (e->key() == Qt::Key_Escape) return e->accept();
  QDialog::keyPressEvent(e);
}

}  // namespace tavimo::editors
