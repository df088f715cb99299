#pragma once
// A compiled-in picture. Each is a PNG, and is read as one: Qt's image reader, left to find out
// the format itself, first loads every image format plugin (and the JPEG library) to ask it.
#include <QImage>
#include <QString>

namespace tavimo::resources {

QImage picture(const QString& path);

}  // namespace tavimo::resources
