// The face driven by the real voice: every viseme the voice reports moves the mouth by the
// table, and the full face is back when the stream ends.
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "FaceFixtures.h"
#include "ScriptedDialogs.h"
#include "speech/engine/AudioFormatType.h"
#include "speech/engine/EspeakVoice.h"
#include "speech/mouth/MouthAnimation.h"

using namespace tavimo::platform;
using namespace tavimo::speech;

namespace {

// The picture each viseme shows, by bitmap.
const std::map<int, QString> kShownFor = {
    {0, "MICFULL"},       {1, "MICFULL"},       {2, "MICEYECLOSED"},  {3, "MIC11"},
    {4, "MIC11"},         {5, "MICEYENARROW"},  {6, "MIC11"},         {7, "MIC9"},
    {8, "MICEYECLOSED"},  {9, "MIC13"},         {10, "MIC9"},         {11, "MICEYENARROW"},
    {12, "MIC11"},        {13, "MIC9"},         {14, "MICEYECLOSED"}, {15, "MIC6"},
    {16, "MIC7"},         {17, "MICEYENARROW"}, {18, "MIC5"},         {19, "MIC4"},
    {20, "MICEYECLOSED"}, {21, "MIC9"}};

// The sentence is rendered to a file, not to a sound device. Each viseme event is checked as it is
// handled, comparing the label's pixels with the picture expected for that viseme laid over the
// full face.
TEST(MouthWithRealVoice, FollowsTheSpokenVisemesAndEndsOnTheFullFace) {
  QLabel box;
  box.resize(128, 128);
  ScriptedDialogs dialogs;
  MouthAnimation mouth(&box, dialogs, nullptr);
  mouth.LoadMouthPictures();
  mouth.showFullFace();
  const QColor face = QApplication::palette().color(QPalette::Button);
  const QImage full = faceBitmap("MICFULL");

  QTemporaryDir dir;
  EspeakVoice voice(dir.path() + "/");
  // Holds pictures, not viseme numbers: visemes 3, 4, 6 and 12 all show MIC11 and count once.
  std::set<QString> seen;
  int wrong = 0, events = 0, ends = 0;
  // Destroyed before the counters and the voice, which ends both connections while everything the
  // lambdas capture by reference still exists.
  QObject ctx;
  QObject::connect(&voice, &SpeechVoice::Viseme, &ctx, [&](int, qint64, int, int, int, int v) {
    ++events;
    mouth.visemeStep(v);
    // Inside a lambda this leaves only the lambda, so the test itself runs on. It must stand
    // before at(), which throws for a viseme missing from the table.
    ASSERT_TRUE(kShownFor.count(v)) << "viseme " << v << " is outside 0 ... 21";
    const QString top = kShownFor.at(v);
    if (box.pixmap().toImage().convertToFormat(QImage::Format_RGB32) !=
        composite(faceBitmap(top), full, face))
      ++wrong;
    seen.insert(top);
  });
  QObject::connect(&voice, &SpeechVoice::EndStream, &ctx, [&](int, qint64) {
    ++ends;
    mouth.showFullFace();
  });

  ASSERT_TRUE(voice.setOutputFile(dir.filePath("words.wav"), DefaultFormatType).ok());
  ASSERT_TRUE(voice.speak("Hello! Look at the big yellow bus, it goes beep beep.", SpeakFlag::IsXML).ok());
  voice.waitUntilDone();
  voice.closeOutputFile();
  // Delivers events still queued for ctx, so the counters below are complete.
  QApplication::processEvents();

  EXPECT_GT(events, 10);
  EXPECT_EQ(wrong, 0);
  EXPECT_GE(seen.size(), 4u) << "the mouth hardly moved";
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(box.pixmap().toImage().convertToFormat(QImage::Format_RGB32), composite(full, full, face));
}

}  // namespace
