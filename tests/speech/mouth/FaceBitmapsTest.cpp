// The committed face bitmaps: their format, where their pixels lie, and that every partial
// picture falls seamlessly on the whole figure.
#include <QFile>
#include <QImage>
#include <QRect>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "FaceFixtures.h"
#include "speech/mouth/FacePictures.h"

using namespace tavimo::speech;

namespace {

// Checks the face bitmaps in the source tree pixel by pixel, together with the copies compiled
// into the program. Magenta stands for "no figure here", and the helpers rest on that:
// figureSpan() finds the box around all other pixels, and seams() counts where a part would show
// an edge when laid over the whole figure. The tests go from file format to position, seams,
// distinct shapes, the double-size drawings and finally the colours.
const QRgb kMagenta = qRgb(255, 0, 255);

const QStringList kMouths = {"MIC2", "MIC3", "MIC4",  "MIC5",  "MIC6",  "MIC7",
                             "MIC8", "MIC9", "MIC10", "MIC11", "MIC12", "MIC13"};

// Joins one-pixel rectangles into their bounding box. A picture that is all magenta gives an empty
// rectangle.
QRect figureSpan(const QImage& img) {
  QRect span;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != kMagenta) span |= QRect(x, y, 1, 1);
  return span;
}

// Right and bottom are inclusive: spanOf(28, 17, 88, 127) is 61 wide and 111 high, and reaches the
// last row of a 128-pixel picture.
QRect spanOf(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Pixels of picture outside the changed areas that are not exactly the whole figure's.
int seams(const QImage& picture, const QImage& whole, const std::vector<QRect>& changed) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb c = picture.pixel(x, y);
      // The whole figure shows through here, so there can be no seam.
      if (c == kMagenta) continue;
      bool inChanged = false;
      for (const QRect& r : changed) inChanged = inChanged || r.contains(x, y);
      // A part may not reach beyond the figure's outline, even inside a changed area. Inside the
      // outline it may differ only within the changed areas.
      if (whole.pixel(x, y) == kMagenta || (!inChanged && c != whole.pixel(x, y))) ++n;
    }
  return n;
}

TEST(FaceBitmapsTest, AreUncompressed24BitBitmapsOf128By128CompiledIn) {
  CompiledFacePictures compiled;
  for (const QString& name : QStringList{"MICFULL", "MICEYECLOSED", "MICEYENARROW"} + kMouths) {
    QFile file(faceBitmapPath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
    const QByteArray bytes = file.readAll();
    // The file header and the info header take 54 bytes together; the reads below go up to offset
    // 34 and need them to be there.
    ASSERT_GE(bytes.size(), 54);
    const auto* h = reinterpret_cast<const uchar*>(bytes.constData());
    EXPECT_EQ(bytes.left(2), "BM");
    // In the BMP header the width is at offset 18, the height at 22, the bits per pixel at 28 and
    // the compression at 30, all little-endian.
    EXPECT_EQ(qFromLittleEndian<qint32>(h + 18), 128) << qPrintable(name);
    EXPECT_EQ(qFromLittleEndian<qint32>(h + 22), 128) << qPrintable(name);
    EXPECT_EQ(qFromLittleEndian<quint16>(h + 28), 24) << qPrintable(name);
    EXPECT_EQ(qFromLittleEndian<quint32>(h + 30), 0u) << qPrintable(name);  // no compression
    // The compiled copy must equal the file byte for byte, so the other tests may read the files
    // and still speak for the program's pictures.
    EXPECT_EQ(compiled.bitmap(name), bytes) << qPrintable(name);
    EXPECT_EQ(faceBitmap(name).pixel(0, 0), kMagenta) << qPrintable(name);
  }
}

TEST(FaceBitmapsTest, PixelsLieInsideTheirSpans) {
  EXPECT_EQ(figureSpan(faceBitmap("MICFULL")), spanOf(28, 17, 88, 127));
  EXPECT_EQ(figureSpan(faceBitmap("MICEYECLOSED")), spanOf(36, 33, 79, 47));
  EXPECT_EQ(figureSpan(faceBitmap("MICEYENARROW")), spanOf(36, 33, 77, 49));
  for (const QString& name : kMouths)
    EXPECT_EQ(figureSpan(faceBitmap(name)), spanOf(33, 56, 87, 100)) << qPrintable(name);
}

TEST(FaceBitmapsTest, PartsFallSeamlesslyOnTheWholeFigure) {
  const QImage whole = faceBitmap("MICFULL");
  // The eye parts are wider than these two areas: they begin at column 36 and also cover the
  // bridge at 56 to 61. Those pixels must repeat the whole figure exactly.
  const std::vector<QRect> eyes = {spanOf(38, 33, 55, 49), spanOf(62, 33, 79, 49)};
  // The mouth parts span 33 to 87 by 56 to 100, so a rim around this area has to match the face.
  const std::vector<QRect> mouth = {spanOf(40, 62, 77, 96)};
  EXPECT_EQ(seams(faceBitmap("MICEYECLOSED"), whole, eyes), 0);
  EXPECT_EQ(seams(faceBitmap("MICEYENARROW"), whole, eyes), 0);
  for (const QString& name : kMouths)
    EXPECT_EQ(seams(faceBitmap(name), whole, mouth), 0) << qPrintable(name);
}

TEST(FaceBitmapsTest, EveryMouthAndEyeShapeIsItsOwn) {
  const QImage whole = faceBitmap("MICFULL");
  const QStringList parts = QStringList{"MICEYECLOSED", "MICEYENARROW"} + kMouths;
  std::vector<QImage> composites;
  // Composites are compared instead of the bitmaps, since two parts could differ only in how much
  // of the plain face they repeat and still look the same.
  for (const QString& name : parts) composites.push_back(composite(faceBitmap(name), whole, Qt::gray));
  const QImage full = composite(whole, whole, Qt::gray);
  for (size_t i = 0; i < composites.size(); ++i) {
    EXPECT_NE(composites[i], full) << qPrintable(parts[int(i)]) << " looks like the plain face";
    for (size_t j = i + 1; j < composites.size(); ++j)
      EXPECT_NE(composites[i], composites[j]) << qPrintable(parts[int(i)]) << " = " << qPrintable(parts[int(j)]);
  }
}

TEST(FaceBitmapsTest, TheTwoTimesDrawingsAreTheSameFiguresAtTwiceTheSize) {
  CompiledFacePictures compiled;
  const QImage whole = faceBitmap("MICFULL@2x");
  // An inclusive edge at pixel r becomes the pair 2r and 2r + 1, hence the added point: columns 28
  // to 88 turn into 56 to 177.
  const auto twice = [](QRect r) { return QRect(r.topLeft() * 2, r.bottomRight() * 2 + QPoint(1, 1)); };
  for (const QString& name : QStringList{"MICFULL", "MICEYECLOSED", "MICEYENARROW"} + kMouths) {
    const QImage sharp = faceBitmap(name + "@2x");
    ASSERT_EQ(sharp.size(), QSize(256, 256)) << qPrintable(name);
    EXPECT_TRUE(compiled.bitmap(name + "@2x").has_value()) << qPrintable(name);
    // Where the figure lies, to a pixel of the larger drawing.
    const QRect span = figureSpan(sharp), expected = twice(figureSpan(faceBitmap(name)));
    // Each edge may be off by two pixels, which is one pixel of the small drawing.
    for (int d : {span.left() - expected.left(), span.top() - expected.top(),
                  span.right() - expected.right(), span.bottom() - expected.bottom()})
      EXPECT_LE(std::abs(d), 2) << qPrintable(name);
    // Parts fall seamlessly on the whole figure at 2x too.
    EXPECT_EQ(seams(sharp, whole, {twice(figureSpan(faceBitmap(name)))}), 0) << qPrintable(name);
  }
}

TEST(FaceBitmapsTest, BlueVioletHeadOnABlackStand) {
  const QImage whole = faceBitmap("MICFULL");
  // Sums serve as well as averages, as all three cover the same pixels. Magenta adds equally to
  // red and blue, so blue can lead only through the figure itself.
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = 20; y < 98; ++y)
    for (int x = 30; x < 87; ++x) {
      const QColor c = whole.pixelColor(x, y);
      r += c.red(), g += c.green(), b += c.blue(), ++n;
    }
  EXPECT_GT(b, r);  // blue above red above green: blue-violet
  EXPECT_GT(r, g);
  for (int y = 108; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const QColor c = whole.pixelColor(x, y);
      if (c.rgb() != kMagenta) {
        // The value is the largest of the three channels, so this limit keeps all of them dark.
        ASSERT_LT(c.value(), 120) << x << "," << y;
      }
    }
}

}  // namespace
