// Draws the pictures of the map editor's four buttons (open, save, clear, exit), 32 x 32 with a
// transparent background, and writes them as PNG.
// Usage: editorsgen OUTPUT_FOLDER
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QLinearGradient>
#include <cstdio>

namespace {

// Paints four button pictures and saves each at normal and double size. Every drawing function
// takes the factor k, gets a transparent image from blank and starts its painter with a scale of
// k, so shapes are given on a grid of 32 units. Within a picture the later shapes cover the
// earlier ones, so the order of the drawing calls matters. The main function draws all four for
// one factor, writes them, and goes on to the next.
constexpr int S = 32;

QImage blank(int k) {
  QImage img(S * k, S * k, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be filled before anything is drawn with
  // blending.
  img.fill(Qt::transparent);
  return img;
}

// An open folder: a tab, the back, and a front flap tilted open.
QImage openFolder(int k) {
  QImage img = blank(k);
  QPainter p(&img);
  p.scale(k, k);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor edge(150, 96, 10);
  p.setPen(QPen(edge, 1.2));
  p.setBrush(QColor(236, 176, 48));
  QPainterPath back;
  back.moveTo(3, 8);
  back.lineTo(12, 8);
  back.lineTo(15, 11);
  back.lineTo(27, 11);
  back.lineTo(27, 26);
  back.lineTo(3, 26);
  back.closeSubpath();
  p.drawPath(back);
  p.setBrush(Qt::white);
  p.setPen(QPen(QColor(170, 170, 170), 1));
  p.drawRect(QRectF(7, 6, 16, 14));
  p.setPen(QPen(QColor(120, 160, 220), 1));
  // The rows fall at 10, 13 and 16. The flap painted later covers the sheet from 15 down, so two
  // of them show and the paper seems to stand inside the folder.
  for (int y = 10; y <= 16; y += 3) p.drawLine(QPointF(10, y), QPointF(20, y));
  // The gradient is in grid units like the shapes and spans the flap's height, light at the top
  // and darker at the bottom.
  QLinearGradient front(0, 14, 0, 27);
  front.setColorAt(0, QColor(255, 222, 110));
  front.setColorAt(1, QColor(246, 190, 60));
  p.setPen(QPen(edge, 1.2));
  p.setBrush(front);
  QPainterPath flap;
  flap.moveTo(7, 15);
  flap.lineTo(31, 15);
  // Both lower corners lie 5 units left of the upper ones, and this slant makes the flap look
  // tilted.
  flap.lineTo(26, 27);
  flap.lineTo(2, 27);
  flap.closeSubpath();
  p.drawPath(flap);
  return img;
}

// A diskette: blue body, silver shutter, white label.
QImage diskette(int k) {
  QImage img = blank(k);
  QPainter p(&img);
  p.scale(k, k);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(20, 50, 120), 1.2));
  p.setBrush(QColor(54, 104, 214));
  QPainterPath body;
  body.moveTo(4, 3);
  body.lineTo(25, 3);
  // Cuts the upper right corner off, from (25,3) to (29,7).
  body.lineTo(29, 7);
  body.lineTo(29, 29);
  body.lineTo(4, 29);
  body.closeSubpath();
  p.drawPath(body);
  p.setPen(QPen(QColor(110, 110, 120), 1));
  p.setBrush(QColor(214, 218, 226));
  p.drawRect(QRectF(9, 3.5, 13, 9));
  // The same blue as the body, so the slot looks like a hole through the shutter. Change both
  // colours together.
  p.setBrush(QColor(54, 104, 214));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(17, 5, 3, 6));
  p.setPen(QPen(QColor(180, 180, 180), 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(8, 16, 17, 12), 1.5, 1.5);
  p.setPen(QPen(QColor(230, 80, 80), 1.2));
  p.drawLine(QPointF(10, 20), QPointF(23, 20));
  p.setPen(QPen(QColor(150, 150, 160), 1));
  p.drawLine(QPointF(10, 24), QPointF(23, 24));
  return img;
}

// An eraser sweeping a few crumbs away: clearing the whole board.
QImage eraser(int k) {
  QImage img = blank(k);
  QPainter p(&img);
  p.scale(k, k);
  p.setRenderHint(QPainter::Antialiasing);
  // The origin moves first and the turn follows, so the eraser rotates about (16,15). A negative
  // angle turns it counter-clockwise.
  p.translate(16, 15);
  p.rotate(-35);
  p.setPen(QPen(QColor(140, 40, 70), 1.2));
  p.setBrush(QColor(250, 120, 150));
  p.drawRoundedRect(QRectF(-12, -6, 15, 12), 2, 2);
  p.setBrush(QColor(90, 160, 240));
  p.setPen(QPen(QColor(30, 70, 150), 1.2));
  // Begins at x = 3, where the pink part ends (-12 + 15), so the two halves meet without a gap.
  p.drawRoundedRect(QRectF(3, -6, 9, 12), 2, 2);
  p.resetTransform();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(160, 160, 170));
  p.drawEllipse(QPointF(6, 28), 1.6, 1.6);
  p.drawEllipse(QPointF(11, 29), 1.2, 1.2);
  p.drawEllipse(QPointF(3, 25), 1.1, 1.1);
  p.setPen(QPen(QColor(200, 200, 210), 1.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(16, 27), QPointF(28, 27));
  p.drawLine(QPointF(19, 30), QPointF(27, 30));
  return img;
}

// A door standing open with a green arrow leading out.
QImage exitDoor(int k) {
  QImage img = blank(k);
  QPainter p(&img);
  p.scale(k, k);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 60, 30), 1.2));
  p.setBrush(QColor(250, 240, 214));
  p.drawRect(QRectF(4, 3, 15, 26));
  p.setBrush(QColor(180, 110, 50));
  QPainterPath door;
  door.moveTo(4, 3);
  // The hinge side stays on the frame at x = 4, while the free edge runs from 6 to 31, below the
  // frame's foot at 29. That makes the door swing towards the viewer.
  door.lineTo(13, 6);
  door.lineTo(13, 31);
  door.lineTo(4, 29);
  door.closeSubpath();
  p.drawPath(door);
  p.setBrush(QColor(255, 214, 60));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(11, 18), 1.3, 1.3);
  p.setPen(QPen(QColor(20, 120, 40), 1.2));
  p.setBrush(QColor(60, 196, 80));
  QPainterPath arrow;
  arrow.moveTo(16, 13);
  arrow.lineTo(23, 13);
  arrow.lineTo(23, 8);
  arrow.lineTo(31, 16);
  arrow.lineTo(23, 24);
  arrow.lineTo(23, 19);
  arrow.lineTo(16, 19);
  arrow.closeSubpath();
  p.drawPath(arrow);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt takes its own options, such as -platform, out of argc and argv here, so the count below
  // sees only what is left.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: editorsgen OUTPUT_FOLDER\n");
    return 2;
  }
  // The folder is not created; if it is missing, the first save fails and the program ends with 1.
  const QDir out(QString::fromLocal8Bit(argv[1]));
  for (int k : {1, 2}) {
    const struct { const char* name; QImage image; } pictures[] = {
        {"open", openFolder(k)}, {"save", diskette(k)}, {"clear", eraser(k)}, {"exit", exitDoor(k)}};
    for (const auto& pic : pictures) {
      const QString path = out.filePath(QString::fromLatin1(pic.name) + (k == 1 ? ".png" : "@2x.png"));
      if (!pic.image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
      }
    }
  }
  return 0;
}
