/*
 * Decodes a picture strictly as PNG; a failed read gives a null image.
 */
#include "Picture.h"

#include <QImageReader>

namespace tavimo::resources {

QImage picture(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace tavimo::resources
