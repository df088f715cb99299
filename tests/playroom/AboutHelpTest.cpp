// The About box and the help window, alone and opened from the main window's help menu.
#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

#include "ModalAnswerer.h"
#include "PlayRoomWindow.h"
#include "playroom/Form3.h"
#include "playroom/HelpWindow.h"

using namespace tavimo::app;
using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::playroom;

namespace {

// The dialogs come before the box because the box is built from them and must be destroyed first.
struct About : ::testing::Test {
  ScriptedDialogs dialogs;
  TileSet tiles;
  Form3 box{dialogs};

  // What Pic1 shows in one cell is the tile picture of the scene's code there.
  bool shows(int row, int col, int32_t code) const {
    // Rows and columns count from 1 and cells are 30 pixels wide: row 3, column 6 starts at x 150,
    // y 60.
    const QImage cell = box.picture().copy(30 * (col - 1), 30 * (row - 1), 30, 30);
    // QImage's comparison also looks at the format, so the tile is converted to the format of the
    // cut-out first.
    return cell == tiles.pictureOfCode(code)->convertToFormat(cell.format());
  }
  // Compares all 49 cells of the picture with the scene, so a cell changed in the scene but not
  // redrawn is noticed.
  bool showsScene() const {
    for (int r = 1; r <= 7; ++r)
      for (int c = 1; c <= 7; ++c)
        if (!shows(r, c, box.scene().at(r, c))) return false;
    return true;
  }
};

TEST_F(About, OpensOnTheStartSceneAt300ms) {
  EXPECT_EQ(box.windowTitle(), QString::fromUtf8("关于"));
  EXPECT_TRUE(box.isModal());
  EXPECT_EQ(box.scene(), AboutScene());
  EXPECT_TRUE(showsScene());
  EXPECT_TRUE(shows(3, 6, 57));
  EXPECT_TRUE(box.Timer1.isActive());
  EXPECT_EQ(box.Timer1.interval(), 300);
  EXPECT_EQ(box.Label1->text(), box.Label2->text());
  // Both labels carry the same text one pixel apart, which looks like a shadow.
  EXPECT_EQ(box.Label2->pos() - box.Label1->pos(), QPoint(1, 1));
  EXPECT_EQ(box.Pic1->toolTip(), QString::fromUtf8("奇数次点击停止动画，偶数次点击继续动画"));
}

TEST_F(About, EachTickDrawsTheNextFrame) {
  // Called directly, so the first frame is checked without waiting for the timer.
  box.Timer1_Timer();
  EXPECT_TRUE(shows(3, 4, 7));
  EXPECT_TRUE(shows(3, 5, 53));
  EXPECT_TRUE(showsScene());
  EXPECT_TRUE(box.Timer1.isActive());
  // The real timer moves it on by itself.
  ASSERT_TRUE(QTest::qWaitFor([&] { return box.scene().frameCounter() != "1"; }, 2000));
  EXPECT_TRUE(showsScene());
}

TEST_F(About, OddClicksPauseEvenClicksResume) {
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  // Four clicks cover two full rounds: stopped, running, stopped, running.
  for (int clicks = 1; clicks <= 4; ++clicks) {
    QTest::mouseClick(box.Pic1, Qt::LeftButton);
    EXPECT_EQ(box.Timer1.isActive(), clicks % 2 == 0) << clicks << " clicks";
  }
}

TEST_F(About, TheSpeedPromptSetsTheIntervalAndResumes) {
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QTest::mouseClick(box.Pic1, Qt::LeftButton);  // paused
  // The answers build on each other. 12.5 rounds to the even 12; 1000 and "abc" are refused and
  // keep 12; an empty answer goes back to 300; 999 is the largest accepted.
  dialogs.answers = {"12.5", "1000", "abc", "", "999"};
  const int want[] = {12, 12, 12, 300, 999};
  for (int w : want) {
    QTest::mouseClick(box.Label2, Qt::LeftButton);
    EXPECT_EQ(box.Timer1.interval(), w);
    // The animation was paused before the first prompt, and even a refused answer has to leave it
    // running.
    EXPECT_TRUE(box.Timer1.isActive());
  }
  ASSERT_EQ(dialogs.shown.size(), 5u);
  EXPECT_TRUE(dialogs.shown[0].isInput);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("请输入动画设置的时间(毫秒)"));
  EXPECT_EQ(dialogs.shown[0].title, QString::fromUtf8("输入"));
}

TEST_F(PlayRoomWindow, AboutIsModalFreshEachTimeAndTheRoomPlaysOnBehindIt) {
  open(openRoom(5, 5));
  // Both handlers are queued before the menu is used, since each has to close its box before the
  // next one can be opened.
  ModalAnswerer answerer;
  bool roomRunning = false;
  AboutScene firstScene, secondScene;
  int secondInterval = 0;
  answerer.add([&](QWidget* w) {
    auto* about = qobject_cast<Form3*>(w);
    ASSERT_NE(about, nullptr);
    const float x = form->playRoom().ball.ballX;
    QTest::qWait(200);  // the ball flies on behind the box
    // A ball without sideways speed keeps its x, so that case is accepted too.
    roomRunning = form->playRoom().ball.ballX != x || form->playRoom().ball.ballDX == 0;
    // Faster than the 300 ms at opening, so several frames pass in the next wait. It also leaves a
    // changed interval behind, which the second box must not inherit.
    about->Timer1.setInterval(50);
    QTest::qWait(200);
    firstScene = about->scene();
    about->Command1->click();
  });
  answerer.add([&](QWidget* w) {
    auto* about = qobject_cast<Form3*>(w);
    ASSERT_NE(about, nullptr);
    secondScene = about->scene();
    secondInterval = about->Timer1.interval();
    about->accept();
  });
  form->mnuHelp_About->trigger();
  form->mnuHelp_About->trigger();
  EXPECT_TRUE(roomRunning);
  // Even a complete loop would not give the start scene again, as the man then faces another way.
  EXPECT_NE(firstScene, AboutScene());
  EXPECT_EQ(secondScene, AboutScene());
  EXPECT_EQ(secondInterval, 300);
}

TEST_F(PlayRoomWindow, F1ShowsTheHelpBesideTheWindow) {
  // The test's folder has no help pages of its own; without this copy the menu would only report
  // them missing.
  home.copyFromProgram("help");
  open(openRoom(5, 5));
  EXPECT_EQ(form->mnuHelp_Help->shortcut(), QKeySequence(Qt::Key_F1));
  form->mnuHelp_Help->trigger();
  HelpWindow* help = form->helpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  // The help must not block the game, so it is neither modal itself nor is another modal window
  // open.
  EXPECT_FALSE(help->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(help->browser()->toPlainText().contains(QString::fromUtf8("推箱子")));
  form->mnuHelp_Help->trigger();
  EXPECT_EQ(form->helpWindow(), help);  // one help window, brought to the front
  EXPECT_TRUE(dialogs.shown.empty());
  form->close();  // the help goes with the main window
  // The help window is hidden, not destroyed, when the main window closes, so the pointer can
  // still be used here.
  EXPECT_FALSE(help->isVisible());
}

TEST_F(PlayRoomWindow, MissingHelpSaysSo) {
  // The help folder is deliberately not copied, so the message has to name the page that was
  // looked for.
  open(openRoom(5, 5));
  form->mnuHelp_Help->trigger();
  EXPECT_EQ(form->helpWindow(), nullptr);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromUtf8("找不到帮助文件")));
  EXPECT_TRUE(dialogs.shown[0].text.contains("index.html"));
}

TEST(HelpPages, EveryLinkAndPictureIsShipped) {
  const QDir dir(QString(TAVIMO_SOURCE_DIR) + "/data/help");
  const QStringList pages = dir.entryList({"*.html"});
  // Without a minimum, a wrong folder would give an empty list and the loop would pass without
  // checking anything.
  ASSERT_GE(pages.size(), 6);
  // The link pattern stops at '#': "a.html#b" is checked as "a.html", and a link within the same
  // page does not match. The picture pattern leaves out ".png" so that both file names can be
  // built from it.
  const QRegularExpression href("href=\"([^\"#]+)"), img("<img src=\"([^\"]+)\\.png\"");
  int pictures = 0;
  for (const QString& page : pages) {
    QFile f(dir.filePath(page));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    for (auto m = href.globalMatch(html); m.hasNext();) {
      const QString target = m.next().captured(1);
      EXPECT_TRUE(dir.exists(target)) << page.toStdString() << " -> " << target.toStdString();
    }
    // Each picture also drawn at 2x, for zoomed windows.
    for (auto m = img.globalMatch(html); m.hasNext(); ++pictures) {
      const QString name = m.next().captured(1);
      for (const QString& file : {name + ".png", name + "@2x.png"})
        EXPECT_FALSE(QImage(dir.filePath(file)).isNull()) << page.toStdString() << " -> " << file.toStdString();
    }
  }
  EXPECT_GE(pictures, 6);  // the children's pages show the game's pieces and keys
}

}  // namespace
