// End to end on the test environment's null sink: opening the piano is heard at the capture
// source within a second, because its song starts at once.
#include <QTest>
#include <gtest/gtest.h>

#include "AudioCapture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "piano/Form5.h"

using namespace tavimo::piano;
using namespace tavimo::platform;

namespace {

TEST(PianoAudio, OpeningThePianoIsHeardWithinASecond) {
  if (!AudioCapture::available()) GTEST_SKIP() << "not in the audio test environment";
  TempHome home;
  home.copyFromProgram("genmidi.txt");
  home.copyFromProgram("haap.txt");
  ScriptedDialogs dialogs;
  AudioCapture capture;
  const qsizetype before = capture.recordFor(0).size();
  {
    Form5 form(home.folder(), dialogs);
    form.setEndProgram([] {});
    form.show();
    const QByteArray pcm = capture.recordFor(1000).mid(before);
    EXPECT_GT(AudioCapture::peak(pcm), 1000);
    const double first = AudioCapture::firstSoundMs(pcm, 1000);
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 1000);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
    form.close();
  }
}

}  // namespace
