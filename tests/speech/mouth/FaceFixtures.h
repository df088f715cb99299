#pragma once
// The committed face bitmaps as the tests read them, and the composite worked out by hand.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

inline QString faceBitmapPath(const QString& name) {
  return QStringLiteral(TAVIMO_SOURCE_DIR "/resources/face/%1.bmp").arg(name);
}

inline QImage faceBitmap(const QString& name) {
  return QImage(faceBitmapPath(name)).convertToFormat(QImage::Format_RGB32);
}

// top over under: magenta lets under through; what stays magenta takes the background.
inline QImage composite(const QImage& top, const QImage& under, QColor background) {
  const QRgb magenta = qRgb(255, 0, 255);
  QImage out(top.size(), QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      QRgb c = top.pixel(x, y);
      if (c == magenta) c = under.pixel(x, y);
      out.setPixel(x, y, c == magenta ? background.rgb() : c);
    }
  return out;
}
