// The piano over the machine's real MIDI system when it cannot sound (no audio output, or a
// soundfont that is missing, broken or a folder): one box, no song, the window says so, and
// nothing else piles up while it is open and played.
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <filesystem>

#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "piano/Form5.h"
#include "piano/LinuxMidiSystem.h"
#include "piano/NoSoundNotice.h"
#include "piano/PianoSettings.h"

using namespace tavimo::piano;
using namespace tavimo::platform;

namespace {

struct Case {
  const char* name;
  const char* soundFont;  // in the program folder; nullptr: the system's
  bool audio;
};

TEST(PianoWithoutSound, TellsOnceAndDoesNotStartTheSong) {
  const Case cases[] = {{"no audio output", nullptr, false},
                        {"missing soundfont", "missing.sf2", true},
                        {"broken soundfont", "broken.sf2", true},
                        {"folder as soundfont", "folder.sf2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempHome home;
    home.copyFromProgram("genmidi.txt");
    home.copyFromProgram("haap.txt");
    home.writeFile("broken.sf2", "RIFF....sfbk but not a soundfont");
    std::filesystem::create_directories(home.path("folder.sf2"));
    BuiltInSynth::Options options = synthOptions(home.folder());
    if (c.soundFont) options.soundFont = home.path(c.soundFont);
    // Without audio the device source finds nothing; otherwise the synthesizer fails on its
    // soundfont before it asks for a device.
    LinuxMidiSystem system(options, [] { return AudioDevice(); });
    ScriptedDialogs dialogs;
    Form5 form(home.folder(), dialogs, system);
    form.setEndProgram([] {});
    form.show();
    for (int key = 0; key < 20; ++key) {
      form.Picture1_DragOver(key);
      QTest::qWait(20);
    }
    QTest::mouseClick(form.Command2, Qt::LeftButton);
    QTest::qWait(400);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    const QString expected = QString::fromStdString(
        system.getErrorText(c.audio ? midierr::NoSoundFont : midierr::NoAudioOutput));
    EXPECT_EQ(dialogs.shown[0].text, expected);
    EXPECT_FALSE(form.songPlaying());
    EXPECT_TRUE(form.noSound->isVisible());
    form.close();
  }
}

}  // namespace
