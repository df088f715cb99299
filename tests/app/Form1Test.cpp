// The main window driven as a child would: keys, mouse presses, the 功能 menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/Form1.h"
#include "game/BoardView.h"
#include "game/LevelFile.h"
#include "game/LevelText.h"
#include "game/Module1.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"

namespace {

struct RecordingSound : SoundPlayer {
  std::vector<std::string> played;
  int beeps = 0;
  void play(const std::string& path) override { played.push_back(path); }
  void beep() override { ++beeps; }
};

void writeLevel(TempHome& home, int n, const char* text) {
  std::filesystem::create_directories(home.path("BBK"));
  const LevelFromText l = levelFromText(text, 2, 2);
  ASSERT_TRUE(l.ok) << l.error;
  ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX" + std::to_string(n) + ".bbk"), l.cells));
}

const char* Corridor =
    "########\n"
    "#@  $ .#\n"
    "#      #\n"
    "########\n";  // the man at (3,3); the box at (3,6), its target at (3,8)

struct Form1Test : ::testing::Test {
  TempHome home;
  ScriptedDialogs dialogs;
  RecordingSound sound;
  Random random;
  std::unique_ptr<Form1> form;

  void start(bool soundOn = true) {
    home.writeFile("box.ini", std::string("[sound]\nsound=") + (soundOn ? "True" : "False") + "\n");
    form = std::make_unique<Form1>(home.folder(), dialogs, sound, random);
    form->Form_Load();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  Game& game() { return form->game(); }
  // Keys go where the keyboard is, as a child's would.
  QWidget* focus() { return QApplication::focusWidget() ? QApplication::focusWidget() : form.get(); }
  bool waitIdle(int ms = 5000) {
    return QTest::qWaitFor([&] { return !form->walking(); }, ms) && (QTest::qWait(120), true);
  }
  QPoint cellCentre(int row, int col) { return QPoint((col - 1) * 30 + 15, (row - 1) * 30 + 15); }
  std::vector<std::string> effectNames() {
    std::vector<std::string> names;
    for (const auto& p : sound.played) names.push_back(std::filesystem::path(p).filename().string());
    return names;
  }
};

TEST_F(Form1Test, EmptyFolderStartsWithTheMessageAndDefaultSettings) {
  form = std::make_unique<Form1>(home.folder(), dialogs, sound, random);
  form->Form_Load();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("没有可以过的关！"));
  EXPECT_EQ(dialogs.shown[0].title, QString::fromUtf8("砚舟推箱子"));
  EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Critical);
  EXPECT_EQ(home.readFile("box.ini"), "[box]\nbox1=0\n[score]\nlastscore=1\n[sound]\nsound=0\n");
  EXPECT_EQ(form->windowTitle(), " V1.0");
  EXPECT_FALSE(form->Timer1.isActive());
  EXPECT_FALSE(form->mnuMain_Sound->isChecked());
  form->close();
  EXPECT_NE(home.readFile("box.ini").find("lastscore=0"), std::string::npos);
}

TEST_F(Form1Test, OpensOnTheLevelAndAnimatesTheMan) {
  writeLevel(home, 1, Corridor);
  start();
  EXPECT_EQ(form->windowTitle(), "1");
  EXPECT_TRUE(form->mnuMain_Sound->isChecked());
  EXPECT_TRUE(form->Timer1.isActive());
  EXPECT_FALSE(form->Text1->isVisible());
  EXPECT_EQ(form->Text1->text(), "Text1");
  const QImage frameA = form->board()->image().copy(60, 60, 30, 30);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Text1->text() == "3"; }, 2000));
  EXPECT_EQ(form->Text2->text(), "3");
  // Two ticks later the other frame has been shown and the first is back.
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().board().at(3, 3) == 57; }, 2000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().board().at(3, 3) == 58; }, 2000));
  EXPECT_EQ(form->board()->image().copy(60, 60, 30, 30), frameA);
  EXPECT_EQ(form->windowTitle(), "1");
}

TEST_F(Form1Test, ArrowKeysSolveTheLevelAndThePraiseFollows) {
  writeLevel(home, 1, Corridor);
  writeLevel(home, 2, Corridor);
  start();
  for (int i = 0; i < 4; ++i) QTest::keyClick(focus(), Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == 1; }, 3000));
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(" 你做得太好了，我佩服你！多努力！ "));
  EXPECT_EQ(dialogs.shown[0].title, QString());  // the program's own title
  EXPECT_EQ(ReadIni("box", "box1", "", home.path("box.ini")), "4");
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("2关"));
  EXPECT_EQ(form->statusBar()->findChild<QLabel*>()->text(), QString::fromUtf8("你的移动步数为0"));
  EXPECT_EQ(effectNames(), (std::vector<std::string>{"move.wav", "move.wav", "pushbox.wav",
                                                     "pushbox.wav", "over.wav"}));
}

TEST_F(Form1Test, OtherKeysAreRefusedWithTheSound) {
  writeLevel(home, 1, Corridor);
  start();
  QTest::keyClick(focus(), Qt::Key_A);
  QTest::keyClick(focus(), Qt::Key_Left);  // a wall
  ASSERT_TRUE(QTest::qWaitFor([&] { return sound.played.size() == 2; }, 2000));
  EXPECT_EQ(effectNames(), (std::vector<std::string>(2, "nomove.wav")));
  EXPECT_EQ(game().moveCount(), 0);
}

TEST_F(Form1Test, MousePressWalksTheManAndTheClickSaysNo) {
  writeLevel(home, 1, Corridor);
  start();
  QTest::mouseClick(form->board(), Qt::LeftButton, {}, cellCentre(4, 7));
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(game().manRow(), 4);
  EXPECT_EQ(game().manCol(), 7);
  EXPECT_EQ(game().moveCount(), 5);
  EXPECT_EQ(effectNames().front(), "nomove.wav");  // the Click after the release comes first
  EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), home.folder().file("\\sound\\move.wav")), 5);
  // A press on the box next to the man pushes it.
  QTest::mouseClick(form->board(), Qt::LeftButton, {}, cellCentre(4, 6));
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(game().board().at(4, 6), 53);
  EXPECT_EQ(game().board().at(4, 5), 2);
}

TEST_F(Form1Test, SecondPressDuringAWalkLeavesTheWalkIntact) {
  writeLevel(home, 1, Corridor);
  start();
  QTest::mouseClick(form->board(), Qt::LeftButton, {}, cellCentre(4, 8));
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 2; }, 3000));
  QTest::mouseClick(form->board(), Qt::LeftButton, {}, cellCentre(3, 4));
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(game().manRow(), 4);
  EXPECT_EQ(game().manCol(), 8);
  EXPECT_EQ(game().moveCount(), 6);
}

TEST_F(Form1Test, LevelSelectionUndoAndRestartFromTheKeyboard) {
  writeLevel(home, 1, Corridor);
  writeLevel(home, 2, "#####\n#@$.#\n#$. #\n#####\n");
  start();
  dialogs.answers = {"2.5", "115"};
  QTest::keyClick(focus(), Qt::Key_F4);
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().fileNum() == 2; }, 2000));
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("2关"));
  EXPECT_EQ(dialogs.shown.back().text, QString::fromUtf8("请输入1到100之间的整数选关："));

  QTest::keyClick(focus(), Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 1; }, 2000));
  QTest::keyClick(focus(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(game().moveCount(), 0);
  EXPECT_EQ(game().board(), game().levelCopy());

  QTest::keyClick(focus(), Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 1; }, 2000));
  QTest::keyClick(focus(), Qt::Key_F4);  // "115": the current level starts again
  EXPECT_EQ(game().fileNum(), 2);
  EXPECT_EQ(game().moveCount(), 0);
  EXPECT_EQ(game().board(), game().levelCopy());
}

TEST_F(Form1Test, KeysWhileTheCookieBoxHasTheFocus) {
  writeLevel(home, 1, Corridor);
  start();
  form->Text4->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), form->Text4);
  QTest::keyClick(form->Text4, Qt::Key_A);  // typed into the box and refused once by the man
  QTest::keyClick(form->Text4, Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().moveCount() == 1; }, 2000));
  QTest::qWait(150);
  EXPECT_EQ(effectNames(), (std::vector<std::string>{"nomove.wav", "move.wav"}));
  EXPECT_TRUE(form->Text4->text().contains('a'));
  QTest::keyClick(form->Text4, Qt::Key_Z, Qt::ControlModifier);  // the menu's undo, not the box's
  EXPECT_EQ(game().moveCount(), 0);
  EXPECT_EQ(game().manCol(), 3);
}

TEST_F(Form1Test, SoundSwitchFromTheMenu) {
  writeLevel(home, 1, Corridor);
  start(false);
  form->mnuMain_Sound->trigger();
  EXPECT_TRUE(form->mnuMain_Sound->isChecked());
  EXPECT_EQ(ReadIni("sound", "sound", "", home.path("box.ini")), "True");
  QTest::keyClick(focus(), Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sound.played.empty(); }, 2000));
  form->mnuMain_Exit->trigger();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(ReadIni("score", "lastscore", "", home.path("box.ini")), "1");
}

}  // namespace
