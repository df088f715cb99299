#pragma once
// Where the face bitmaps come from: the pictures compiled into the program, or a test's own.
#include <QByteArray>
#include <QString>
#include <optional>

namespace tavimo::speech {

class FacePictureSource {
 public:
  virtual ~FacePictureSource() = default;
  // The stored bitmap file of that resource name ("MICFULL", "MIC2" ...), or nothing if absent.
  virtual std::optional<QByteArray> bitmap(const QString& name) const = 0;
};

// The 15 bitmaps compiled into the program.
class CompiledFacePictures : public FacePictureSource {
 public:
  std::optional<QByteArray> bitmap(const QString& name) const override;
};

}  // namespace tavimo::speech
