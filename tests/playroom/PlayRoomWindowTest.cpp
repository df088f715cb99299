// The play room running on the main window: the chase, the corner, the boxes, the buttons.
#include "PlayRoomWindow.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/PlayRoomShapes.h"
#include "game/BoardView.h"
#include "piano/Form5.h"
#include "speech/SpeechMain.h"
#include "platform/Numbers.h"

using namespace tavimo::app;
using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::piano;
using namespace tavimo::platform;
using namespace tavimo::playroom;
using namespace tavimo::speech;

namespace {

QPoint centreOf(int row, int col) { return QPoint((col - 1) * 30 + 15, (row - 1) * 30 + 15); }

int trainersOpen() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<SpeechMain*>(w) && w->isVisible();
  return n;
}

TEST_F(PlayRoomWindow, TheManWalksToWhereTheBallWas) {
  open(openRoom(7, 8));
  int targetRow = 0, targetCol = 0, chases = 0;
  // Runs after the window's own chase handler: the point it pressed.
  QObject::connect(&form->Timer4, &QTimer::timeout, form.get(), [&] {
    ++chases;
    if (form->walking() && targetRow == 0) {
      targetRow = num::cellOfPixel(form->playRoom().puckTop());
      targetCol = num::cellOfPixel(form->playRoom().puckLeft());
    }
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return targetRow != 0; }, 9000)) << chases << " chases, no walk";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->walking(); }, 5000));
  EXPECT_EQ(game().manRow(), targetRow);
  EXPECT_EQ(game().manCol(), targetCol);
  EXPECT_GT(game().moveCount(), 0);
  // The ball flew on meanwhile and bounced off the board's edges with a beep.
  EXPECT_GT(sound.beeps, 0);
  // The puck shows the ball where the last tick put it.
  EXPECT_EQ(form->puck->pos(), QPoint(int(num::roundHalfEven(form->playRoom().ball.ballX)),
                                      int(num::roundHalfEven(form->playRoom().ball.ballY))));
}

TEST_F(PlayRoomWindow, WalkingIntoTheCornerOpensTheSpeechTrainerOnce) {
  open(openRoom(2, 9));
  form->playRoom().stopChase();
  ASSERT_TRUE(published());
  EXPECT_EQ(form->playRoom().trigger.tts, SpeechTrigger::Armed);
  EXPECT_TRUE(form->Shape1->isVisible());

  const QPoint corner = centreOf(2, 14);
  form->picBack_MouseDown(float(corner.x()), float(corner.y()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->speechTrainer() != nullptr; }, 5000));
  EXPECT_TRUE(form->speechTrainer()->isVisible());
  EXPECT_EQ(form->speechTrainer()->windowTitle(), QString::fromUtf8("学习说话"));
  EXPECT_FALSE(form->Shape1->isVisible());
  SpeechMain* trainer = form->speechTrainer();

  // Walking about in the corner does not open it again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->walking(); }, 3000));
  const QPoint further = centreOf(3, 16);
  form->picBack_MouseDown(float(further.x()), float(further.y()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->walking(); }, 3000));
  ASSERT_TRUE(published());
  QTest::qWait(200);
  EXPECT_EQ(form->speechTrainer(), trainer);
  EXPECT_EQ(trainersOpen(), 1);
  EXPECT_EQ(game().manCol(), 16);
}

TEST_F(PlayRoomWindow, CookieBoxCallsTheManAndStopsTheChase) {
  open(openRoom(9, 12));
  form->Text4->setText("abc");
  QTest::mouseClick(form->Text4, Qt::LeftButton);
  EXPECT_EQ(form->Text4->text(), QString::fromUtf8("饼干盒"));
  EXPECT_FALSE(form->Timer4.isActive());
  ASSERT_TRUE(form->walking());
  form->playRoom().kick();  // a kick during the walk restarts the chase ...
  EXPECT_TRUE(form->Timer4.isActive());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->walking(); }, 5000));
  EXPECT_EQ(game().manRow(), 2);  // under the cookie box
  EXPECT_EQ(game().manCol(), 6);
  EXPECT_FALSE(form->Timer4.isActive());  // ... and the arrival stops it again
}

TEST_F(PlayRoomWindow, WindowClickShowsTheBoxesAndTheColumnBoxRestoresTheLevel) {
  open(openRoom(5, 5));
  const Board loaded = game().levelCopy();
  form->playRoom().stopChase();
  game().MoveMan(39);
  game().MoveMan(40);
  ASSERT_EQ(game().moveCount(), 2);

  // An empty spot of the window, left of the board and below the buttons.
  QWidget* surface = form->centralWidget();
  form->playRoom().kick();
  ASSERT_TRUE(form->Timer4.isActive());
  const float dx = form->playRoom().ball.ballDX;
  QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(40, 380));
  EXPECT_FALSE(form->Timer4.isActive());
  EXPECT_NE(form->playRoom().ball.ballDX, dx);
  EXPECT_TRUE(form->text1()->isVisible());
  EXPECT_TRUE(form->text2()->isVisible());

  ASSERT_TRUE(published());
  QTest::mouseClick(form->text2(), Qt::LeftButton);
  EXPECT_EQ(game().board(), loaded);
  EXPECT_EQ(game().manRow(), 5);
  EXPECT_EQ(game().manCol(), 5);
  EXPECT_EQ(game().moveCount(), 2);  // the counter keeps its value
}

TEST_F(PlayRoomWindow, ButtonsOpenTheirWindowsAndStopTheChase) {
  open(openRoom(5, 5));
  form->Command13->click();
  ASSERT_NE(form->speechTrainer(), nullptr);
  EXPECT_TRUE(form->speechTrainer()->isVisible());
  EXPECT_FALSE(form->Timer4.isActive());
  // Closed with its close box, it opens afresh the next time.
  form->speechTrainer()->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->speechTrainer() == nullptr; }, 2000));
  form->Command13->click();
  form->Command13->click();
  EXPECT_EQ(trainersOpen(), 1);

  form->playRoom().kick();
  ASSERT_TRUE(form->Timer4.isActive());
  form->Command11->click();
  EXPECT_FALSE(form->Timer4.isActive());
  ASSERT_NE(form->piano(), nullptr);
  EXPECT_TRUE(form->piano()->isVisible());
  Form5* first = form->piano();
  form->Command11->click();
  EXPECT_EQ(form->piano(), first);  // brought to the front, not opened twice

  form->playRoom().kick();
  dialogs.answers = {"1"};
  form->Command12->click();  // the level selection; the chase goes on
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown.back().title, QString::fromUtf8("选关"));
  EXPECT_TRUE(form->Timer4.isActive());
}

TEST_F(PlayRoomWindow, TheWidthStaysWithTheBoardTheHeightIsFree) {
  open(openRoom(5, 5));
  const int width = form->width();
  const QRect board(form->board()->mapTo(form.get(), QPoint(0, 0)), form->board()->size());
  EXPECT_TRUE(form->rect().contains(board)) << "the whole board is shown";
  form->resize(width + 200, form->height() + 120);
  QTest::qWait(50);
  EXPECT_EQ(form->width(), width);
  EXPECT_GT(form->height(), board.bottom() + 120);
  form->showMinimized();
  form->showNormal();
  QTest::qWait(50);
  EXPECT_EQ(form->width(), width);
}

TEST_F(PlayRoomWindow, NoLevelLeavesTheRoomRunningWithoutOpening) {
  // No level files at all: the man reads as row 0, column 0 for good.
  form = std::make_unique<Form1>(home.folder(), dialogs, sound, random);
  form->Form_Load();
  QTest::qWait(400);
  EXPECT_EQ(form->speechTrainer(), nullptr);
  EXPECT_EQ(form->playRoom().trigger.tts, SpeechTrigger::Armed);
  EXPECT_TRUE(form->Timer3.isActive());
  EXPECT_TRUE(form->Timer5.isActive());
}

}  // namespace
