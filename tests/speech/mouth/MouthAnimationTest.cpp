// The trainer's face in its box: the picture of every viseme, the eye rules, the full face,
// failed picture loads and the hidden picture controls.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <map>

#include "FaceFixtures.h"
#include "ModalAnswerer.h"
#include "ScriptedDialogs.h"
#include "platform/Dialogs.h"
#include "speech/mouth/FacePictures.h"
#include "speech/mouth/MouthAnimation.h"
#include "speech/mouth/MouthFace.h"

using namespace tavimo::platform;
using namespace tavimo::speech;

namespace {

QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }

// The compiled pictures, with some names missing or replaced by bytes that are no bitmap.
class DamagedPictures : public FacePictureSource {
 public:
  std::optional<QByteArray> bitmap(const QString& name) const override {
    ++requests[name];
    if (missing.contains(name)) return std::nullopt;
    if (garbled.contains(name)) return QByteArray("BM not really a bitmap");
    return compiled.bitmap(name);
  }
  QStringList missing, garbled;
  mutable std::map<QString, int> requests;

 private:
  CompiledFacePictures compiled;
};

// The face's rules alone, on a screen of twice the pixels.
struct PictureHost : MouthFaceHost {
  QImage last;
  QStringList errors;
  void showPicture(const QImage& picture) override { last = picture; }
  void setTimer1Interval(int) override {}
  void showLoadError(const QString& text) override { errors << text; }
};

TEST(SharpFaceTest, AtTwiceThePixelsTheFaceIsTheTwoTimesDrawing) {
  PictureHost host;
  MouthFace face(host);
  CompiledFacePictures compiled;
  face.LoadMouthPictures(compiled, Qt::gray, 2);
  face.visemeStep(19);  // MIC4 over the full face
  EXPECT_EQ(host.last.devicePixelRatio(), 2);
  EXPECT_EQ(host.last.convertToFormat(QImage::Format_RGB32),
            composite(faceBitmap("MIC4@2x"), faceBitmap("MICFULL@2x"), Qt::gray));
  face.visemeStep(2);  // the closed eyes
  EXPECT_EQ(host.last.convertToFormat(QImage::Format_RGB32),
            composite(faceBitmap("MICEYECLOSED@2x"), faceBitmap("MICFULL@2x"), Qt::gray));

  // Without one of the 2x drawings the face stays at 1x, and says nothing about it.
  DamagedPictures damaged;
  damaged.missing = {"MIC9@2x"};
  face.LoadMouthPictures(damaged, Qt::gray, 2);
  face.visemeStep(19);
  EXPECT_EQ(host.last.devicePixelRatio(), 1);
  EXPECT_EQ(host.last, composite(faceBitmap("MIC4"), faceBitmap("MICFULL"), Qt::gray));
  EXPECT_TRUE(host.errors.isEmpty());
}

class MouthTest : public ::testing::Test {
 protected:
  // The face box as the trainer has it: 113 x 145 with a sunken border, yellow.
  MouthTest() {
    box.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box.setLineWidth(2);
    box.setAutoFillBackground(true);
    QPalette pal = box.palette();
    pal.setColor(QPalette::Window, QColor(254, 216, 25));
    box.setPalette(pal);
    box.setGeometry(8, 4, 113, 145);
  }
  QImage shown() const {
    if (box.pixmap().isNull()) return {};
    return box.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The part of a picture that fits inside the box's border.
  QImage visible(const QImage& picture) const {
    const QSize inside = box.contentsRect().size();
    return picture.copy(0, 0, qMin(128, inside.width()), qMin(128, inside.height()));
  }
  // What the box should show: bitmap `top` over MICFULL on the button face.
  QImage expected(const QString& top) const {
    return visible(composite(faceBitmap(top), faceBitmap("MICFULL"), buttonFace()));
  }
  void load(const FacePictureSource& source) {
    mouth = std::make_unique<MouthAnimation>(&box, dialogs, nullptr, source);
    mouth->LoadMouthPictures();
  }

  QLabel box;
  ScriptedDialogs dialogs;
  std::unique_ptr<MouthAnimation> mouth = std::make_unique<MouthAnimation>(&box, dialogs, nullptr);
};

TEST_F(MouthTest, LoadFillsTwentyFourEntriesWithTheirKeysAndColours) {
  mouth->LoadMouthPictures();
  const MouthImageList& list = mouth->MouthImgList();
  EXPECT_TRUE(dialogs.shown.empty());
  ASSERT_EQ(list.count(), 24);
  EXPECT_EQ(list.indexOf("MICFULL"), 1);
  EXPECT_EQ(list.indexOf("MICEYECLOSED"), 23);
  EXPECT_EQ(list.indexOf("MICEYENARROW"), 24);
  EXPECT_EQ(list.indexOf("MIC9"), 0);  // only three entries carry a key
  EXPECT_EQ(list.maskColor(), QColor(255, 0, 255));
  EXPECT_EQ(list.backColor(), buttonFace());
  const char* bitmaps[24] = {"MICFULL", "MIC11", "MIC11", "MIC11", "MIC10", "MIC11", "MIC9",
                             "MIC2", "MIC13", "MIC9", "MIC12", "MIC11", "MIC9", "MIC3", "MIC6",
                             "MIC7", "MIC8", "MIC5", "MIC4", "MIC7", "MIC9", "MIC11",
                             "MICEYECLOSED", "MICEYENARROW"};
  for (int entry = 1; entry <= 24; ++entry)
    EXPECT_EQ(list.picture(entry), faceBitmap(bitmaps[entry - 1])) << "entry " << entry;
}

TEST_F(MouthTest, EveryVisemeShowsItsComposite) {
  mouth->LoadMouthPictures();
  const std::map<int, QString> shownFor = {
      {0, "MICFULL"},       {1, "MICFULL"},       {2, "MICEYECLOSED"},  {3, "MIC11"},
      {4, "MIC11"},         {5, "MICEYENARROW"},  {6, "MIC11"},         {7, "MIC9"},
      {8, "MICEYECLOSED"},  {9, "MIC13"},         {10, "MIC9"},         {11, "MICEYENARROW"},
      {12, "MIC11"},        {13, "MIC9"},         {14, "MICEYECLOSED"}, {15, "MIC6"},
      {16, "MIC7"},         {17, "MICEYENARROW"}, {18, "MIC5"},         {19, "MIC4"},
      {20, "MICEYECLOSED"}, {21, "MIC9"}};
  // Start from a mouth so that 0 and 1 must change the picture back.
  for (const auto& [viseme, top] : shownFor) {
    mouth->visemeStep(15);
    mouth->visemeStep(viseme);
    EXPECT_EQ(shown(), expected(top)) << "viseme " << viseme << " should show " << qPrintable(top);
  }
  EXPECT_EQ(mouth->PictureCounter(), 0);  // visemes leave the hidden counter alone
}

TEST_F(MouthTest, FullFaceComesBackAtTheEndOfEveryStream) {
  mouth->LoadMouthPictures();
  mouth->showFullFace();
  EXPECT_EQ(shown(), expected("MICFULL"));
  for (int last : {19, 20, 17, 9}) {
    mouth->visemeStep(last);
    ASSERT_NE(shown(), expected("MICFULL"));
    mouth->showFullFace();
    EXPECT_EQ(shown(), expected("MICFULL")) << "after viseme " << last;
  }
}

TEST_F(MouthTest, BoxShowsThePictureTopLeftAtNaturalSizeWithItsYellowBelow) {
  // Right after start-up: the full face on a button-face square, the yellow strip below.
  mouth->LoadMouthPictures();
  mouth->showFullFace();
  const QImage seen = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect inside = box.contentsRect();
  ASSERT_EQ(inside.size(), QSize(109, 141));
  const QImage picture = composite(faceBitmap("MICFULL"), faceBitmap("MICFULL"), buttonFace());
  EXPECT_EQ(picture.pixel(0, 0), buttonFace().rgb());
  for (int y = 0; y < inside.height(); ++y)
    for (int x = 0; x < inside.width(); ++x) {
      const QRgb want = y < 128 ? picture.pixel(x, y) : qRgb(254, 216, 25);
      ASSERT_EQ(seen.pixel(inside.left() + x, inside.top() + y), want) << x << "," << y;
    }
  // The border stays whole: the picture is cut at it, and follows when the border changes.
  EXPECT_EQ(box.pixmap().size(), QSize(109, 128));
  mouth->visemeStep(15);
  box.setFrameStyle(QFrame::NoFrame);
  EXPECT_EQ(box.pixmap().size(), QSize(113, 128));
  EXPECT_EQ(shown(), expected("MIC6"));
}

TEST_F(MouthTest, MissingResourceIsReportedAndLaterEntriesStayAbsent) {
  DamagedPictures pictures;
  pictures.missing = {"MIC5"};  // first needed by entry 18
  load(pictures);

  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Resource with identifier 'MIC5' not found:326");
  EXPECT_EQ(dialogs.shown[0].title, "Load Images Error");
  EXPECT_FALSE(dialogs.shown[0].isInput);
  EXPECT_EQ(mouth->MouthImgList().count(), 17);
  EXPECT_EQ(pictures.requests["MIC4"], 0);  // loading stopped at the failing entry
  EXPECT_EQ(pictures.requests["MIC11"], 5);  // each entry loads its bitmap afresh
  EXPECT_EQ(mouth->MouthImgList().backColor(), buttonFace());  // colours are set all the same

  // Present entries still move the mouth; an absent one, and the eyes, fall back to the face.
  mouth->visemeStep(16);
  EXPECT_EQ(shown(), expected("MIC7"));
  for (int absent : {18, 19, 2, 5}) {
    mouth->visemeStep(16);
    mouth->visemeStep(absent);
    EXPECT_EQ(shown(), expected("MICFULL")) << "viseme " << absent;
  }
}

TEST_F(MouthTest, UnreadablePictureIsReportedLikeAMissingOne) {
  DamagedPictures pictures;
  pictures.garbled = {"MIC7"};  // first needed by entry 16
  load(pictures);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Invalid picture 'MIC7':481");
  EXPECT_EQ(mouth->MouthImgList().count(), 15);
}

TEST_F(MouthTest, WithoutTheFullFaceTheBoxShowsNoPicture) {
  DamagedPictures pictures;
  pictures.missing = {"MICFULL"};
  load(pictures);
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(mouth->MouthImgList().count(), 0);
  mouth->showFullFace();
  EXPECT_TRUE(shown().isNull());
  mouth->visemeStep(9);
  EXPECT_TRUE(shown().isNull());
}

TEST_F(MouthTest, FailureMessageIsARealBoxWithOneOkButton) {
  QtDialogs real;
  DamagedPictures pictures;
  pictures.missing = {"MICEYENARROW"};
  MouthAnimation withBox(&box, real, nullptr, pictures);
  ModalAnswerer answerer;
  QString buttons;
  answerer.add([&](QWidget* modal) {
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) buttons += b->text() + ";";
    ModalAnswerer::accept()(modal);
  });
  withBox.LoadMouthPictures();
  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_EQ(answerer.seen()[0].title, "Load Images Error");
  EXPECT_EQ(answerer.seen()[0].text, "Resource with identifier 'MICEYENARROW' not found:326");
  EXPECT_EQ(buttons.count(';'), 1) << qPrintable(buttons);
  EXPECT_EQ(withBox.MouthImgList().count(), 23);
}

TEST_F(MouthTest, HiddenControlsStepThroughThePictures) {
  mouth->LoadMouthPictures();
  const MouthImageList& list = mouth->MouthImgList();
  for (int click = 1; click <= 24; ++click) {
    mouth->command3();
    EXPECT_EQ(shown(), visible(*list.Overlay(click, 1))) << "click " << click;
  }
  EXPECT_EQ(mouth->PictureCounter(), 0);  // wraps after entry 24
  mouth->command3();
  EXPECT_EQ(shown(), expected("MICFULL"));
  EXPECT_EQ(mouth->PictureCounter(), 1);

  mouth->command4();
  EXPECT_EQ(shown(), expected("MICEYENARROW"));
  mouth->command5();
  EXPECT_EQ(shown(), expected("MIC9"));
}

TEST_F(MouthTest, Timer1RunsOnlyAfterCommand2AndLeavesTheNarrowedEyes) {
  mouth->LoadMouthPictures();
  mouth->showFullFace();
  EXPECT_FALSE(mouth->Timer1().isActive());
  mouth->setPictureCounter(23);
  mouth->command2();
  EXPECT_TRUE(mouth->Timer1().isActive());
  EXPECT_EQ(mouth->Timer1().interval(), 150);

  QSignalSpy ticks(&mouth->Timer1(), &QTimer::timeout);
  ASSERT_TRUE(ticks.wait(5000));
  EXPECT_EQ(mouth->PictureCounter(), 0);  // 24 is past the last, so it wraps
  EXPECT_EQ(shown(), expected("MICEYENARROW"));
  ASSERT_TRUE(ticks.wait(5000));
  EXPECT_EQ(mouth->PictureCounter(), 1);
  EXPECT_EQ(shown(), expected("MICEYENARROW"));
}

TEST(MouthImageListTest, OverlayDrawsAOverBAndFillsWhatStaysMagenta) {
  const QRgb magenta = qRgb(255, 0, 255), red = qRgb(200, 0, 0), blue = qRgb(0, 0, 200);
  QImage a(128, 128, QImage::Format_RGB32), b(128, 128, QImage::Format_RGB32);
  a.fill(magenta);
  b.fill(magenta);
  a.setPixel(1, 0, red);
  a.setPixel(2, 0, red);
  b.setPixel(2, 0, blue);
  b.setPixel(3, 0, blue);
  MouthImageList list;
  ASSERT_TRUE(list.add(a, "A"));
  ASSERT_TRUE(list.add(b));
  list.setBackColor(QColor(10, 20, 30));

  const std::optional<QImage> out = list.Overlay(1, 2);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->size(), QSize(128, 128));
  EXPECT_EQ(out->pixel(0, 0), qRgb(10, 20, 30));  // magenta in both
  EXPECT_EQ(out->pixel(1, 0), red);                // a alone
  EXPECT_EQ(out->pixel(2, 0), red);                // a wins over b
  EXPECT_EQ(out->pixel(3, 0), blue);               // b through a's magenta
  EXPECT_FALSE(list.Overlay(1, 3));                // absent entry
  EXPECT_FALSE(list.Overlay("A", "B"));            // absent key
  EXPECT_FALSE(list.add(a.scaled(64, 64)));        // every entry has the list's size
}

}  // namespace
