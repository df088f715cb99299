// Draws a contact sheet of the face for looking at: the 15 compiled bitmaps, then the picture of
// every viseme 0 ... 21 as the trainer's box shows it, all enlarged.
// Usage: facesheet OUTPUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

#include "speech/mouth/FacePictures.h"
#include "speech/mouth/MouthFace.h"

using namespace tavimo::speech;

namespace {

// Stands in for the window that a MouthFace normally draws to. It keeps just the latest picture,
// so main can take it from shown after each visemeStep; timer intervals are dropped because main's
// own loop decides when the next step comes.
class Recorder : public MouthFaceHost {
 public:
  void showPicture(const QImage& picture) override { shown = picture; }
  void setTimer1Interval(int) override {}
  void showLoadError(const QString& text) override {
    std::fprintf(stderr, "facesheet: %s\n", qPrintable(text));
  }
  QImage shown;
};

constexpr int kZoom = 3;
constexpr int kBoxW = 109, kBoxH = 141;  // inside the box's border

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Counted after the application object exists, because Qt first takes its own options, such as
  // -platform, out of argc and argv.
  if (argc != 2) {
    std::fprintf(stderr, "usage: facesheet OUTPUT.png\n");
    return 2;
  }
  Recorder rec;
  MouthFace face(rec);
  CompiledFacePictures pictures;
  face.LoadMouthPictures(pictures, QColor(239, 239, 239));

  const QStringList names = {"MICFULL", "MICEYECLOSED", "MICEYENARROW", "MIC2", "MIC3",
                             "MIC4", "MIC5", "MIC6", "MIC7", "MIC8", "MIC9", "MIC10",
                             "MIC11", "MIC12", "MIC13"};
  const int cell = 128 * kZoom + 12, boxCell = kBoxW * kZoom + 12;
  const int cols = 8;
  // With the present sizes cell is 396 and boxCell 339, so 8 * 339 / 396 gives 6 bitmaps a row,
  // and 15 bitmaps round up to 3 rows.
  const int perRow = cols * boxCell / cell, bitmapRows = (int(names.size()) + perRow - 1) / perRow;
  // The 3 is the number of viseme rows: 22 pictures in 8 columns. It does not follow cols, so
  // change both together.
  QImage sheet(cols * boxCell, bitmapRows * (cell + 24) + 3 * (kBoxH * kZoom + 36) + 20,
               QImage::Format_RGB32);
  sheet.fill(QColor(70, 70, 80));
  QPainter p(&sheet);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setPixelSize(18);
  p.setFont(f);
  for (int i = 0; i < names.size(); ++i) {
    const QImage bmp = QImage::fromData(*pictures.bitmap(names[i]), "BMP");
    const int x = (i % perRow) * cell, y = (i / perRow) * (cell + 24);
    p.drawText(x + 4, y + 18, names[i]);
    p.drawImage(QRect(x + 4, y + 24, 128 * kZoom, 128 * kZoom), bmp);
  }
  const int top = bitmapRows * (cell + 24) + 10;
  for (int v = 0; v <= 21; ++v) {
    face.visemeStep(v);
    const int x = (v % cols) * boxCell, y = top + (v / cols) * (kBoxH * kZoom + 36);
    p.drawText(x + 4, y + 22, QStringLiteral("viseme %1").arg(v));
    // The picture is laid on the yellow box at its real size and enlarged afterwards, so whatever
    // reaches past 109 x 141 is cut off.
    QImage box(kBoxW, kBoxH, QImage::Format_RGB32);
    box.fill(QColor(254, 216, 25));
    QPainter bp(&box);
    bp.drawImage(0, 0, rec.shown);
    bp.end();
    p.drawImage(QRect(x + 4, y + 30, kBoxW * kZoom, kBoxH * kZoom), box);
  }
  p.end();
  return sheet.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
