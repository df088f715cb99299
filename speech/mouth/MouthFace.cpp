/*
 * Chooses which two image list entries make up the face for a viseme, a control or a timer tick,
 * and hands the composite to the host. Loading fills a 1x list and, on dense displays, a 2x list
 * with the same numbers and keys; show() prefers the 2x composite when there is one. Until
 * pictures are loaded both lists are empty and the host gets a null picture.
 */
#include "MouthFace.h"

#include <array>

#include "FacePictures.h"

namespace tavimo::speech {

namespace {

const QString kFull = QStringLiteral("MICFULL");
const QString kEyeClosed = QStringLiteral("MICEYECLOSED");
const QString kEyeNarrow = QStringLiteral("MICEYENARROW");

// Entries 1 ... 24: the bitmap of each, and whether it carries its bitmap's name as key.
struct EntryBitmap {
  const char* bitmap;
  bool keyed;
};
// The order matters: apart from the eye visemes, a viseme is used directly as an entry number.
// Viseme 7, for example, draws entry 7, MIC9.
constexpr std::array<EntryBitmap, MouthFace::kEntries> kTable{{
    {"MICFULL", true}, {"MIC11", false}, {"MIC11", false}, {"MIC11", false},
    {"MIC10", false},  {"MIC11", false}, {"MIC9", false},  {"MIC2", false},
    {"MIC13", false},  {"MIC9", false},  {"MIC12", false}, {"MIC11", false},
    {"MIC9", false},   {"MIC3", false},  {"MIC6", false},  {"MIC7", false},
    {"MIC8", false},   {"MIC5", false},  {"MIC4", false},  {"MIC7", false},
    {"MIC9", false},   {"MIC11", false}, {"MICEYECLOSED", true}, {"MICEYENARROW", true},
}};

// The run-time errors of a failed picture load.
constexpr int kResourceNotFound = 326;
constexpr int kInvalidPicture = 481;

}  // namespace

// Entries count from 1 and the array from 0; at() throws for a number outside 1 ... 24.
QString MouthFace::bitmapOfEntry(int entry) {
  return QLatin1String(kTable.at(size_t(entry - 1)).bitmap);
}

QString MouthFace::keyOfEntry(int entry) {
  return kTable.at(size_t(entry - 1)).keyed ? bitmapOfEntry(entry) : QString();
}

void MouthFace::LoadMouthPictures(const FacePictureSource& source, QColor backColor,
                                  qreal devicePixelRatio) {
  images_.clear();
  sharp_.clear();
  for (int entry = 1; entry <= kEntries; ++entry) {
    // Each entry loads its resource afresh, as the list keeps its own copy.
    const QString name = bitmapOfEntry(entry);
    const std::optional<QByteArray> data = source.bitmap(name);
    if (!data) {
      host_.showLoadError(QStringLiteral("Resource with identifier '%1' not found:%2")
                              .arg(name).arg(kResourceNotFound));
      break;
    }
    // Data that is not a readable bitmap becomes a null image of size 0 x 0, which add() refuses
    // like a wrong size. Leaving the loop rather than the method still sets the colours for the
    // entries already loaded.
    if (!images_.add(QImage::fromData(*data, "BMP"), keyOfEntry(entry))) {
      host_.showLoadError(QStringLiteral("Invalid picture '%1':%2").arg(name).arg(kInvalidPicture));
      break;
    }
  }
  images_.setMaskColor(QColor(255, 0, 255));
  images_.setBackColor(backColor);
  if (devicePixelRatio > 1 && images_.count() == kEntries) loadSharpPictures(source);
  sharp_.setMaskColor(images_.maskColor());
  sharp_.setBackColor(backColor);
}

void MouthFace::loadSharpPictures(const FacePictureSource& source) {
  for (int entry = 1; entry <= kEntries; ++entry) {
    const std::optional<QByteArray> data = source.bitmap(bitmapOfEntry(entry) + QStringLiteral("@2x"));
    // One missing or wrongly sized drawing empties the whole 2x list without an error, so the face
    // does not switch between sharp and 1x pictures.
    if (!data || !sharp_.add(QImage::fromData(*data, "BMP"), keyOfEntry(entry))) {
      sharp_.clear();
      return;
    }
  }
}

void MouthFace::show(const std::optional<QImage>& composite, const std::optional<QImage>& sharp) {
  if (composite) {
    if (!sharp) {
      host_.showPicture(*composite);
      return;
    }
    QImage picture = *sharp;
    // 256 pixels at ratio 2 take up the same 128 logical pixels as the 1x picture.
    picture.setDevicePixelRatio(2);
    host_.showPicture(picture);
    return;
  }
  const std::optional<QImage> full = images_.Overlay(kFull, kFull);
  if (!full) {
    host_.showPicture(QImage());
    return;
  }
  // full holds a picture here, so this second call ends in the first branch.
  show(full, sharp_.Overlay(kFull, kFull));
}

void MouthFace::showFullFace() { showOverlay(kFull, kFull); }

// Visemes 2, 8, 14 and 20 close the eyes, and 5, 11 and 17 narrow them; the others lay their own
// entry over the full face.
void MouthFace::visemeStep(int viseme) {
  const int v = viseme == 0 ? 1 : viseme;  // silence shows entry 1, the full face
  // The eye visemes replace the mouth picture at once, so only their eyes are ever seen.
  if (v % 6 == 2)
    showOverlay(kEyeClosed, kFull);
  else if (v % 6 == 5)
    showOverlay(kEyeNarrow, kFull);
  else
    showOverlay(v, images_.indexOf(kFull));
}

// The host's timer comes back through timer1Tick().
void MouthFace::command2() { host_.setTimer1Interval(150); }

// Steps through entries 1 ... 24 and starts again at 1. A counter set beyond that, say 30, asks
// for the absent entry 31, shows the full face and returns to 0.
void MouthFace::command3() {
  ++pictureCounter_;
  showOverlay(pictureCounter_, 1);
  if (pictureCounter_ > 23) pictureCounter_ = 0;
}

void MouthFace::command4() { showOverlay(kEyeNarrow, kFull); }

void MouthFace::command5() { showOverlay(7, 1); }

// The counter is shared with command3(), so ticks move the entry that it shows next.
void MouthFace::timer1Tick() {
  ++pictureCounter_;
  // Overlay (24, PictureCounter) is replaced at once by what stays: the narrowed eyes.
  showOverlay(24, 1);
  if (pictureCounter_ > 23) pictureCounter_ = 0;
}

}  // namespace tavimo::speech
