// The ball as the X server shows it: the same pixels as the board's own painting, at every tick.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "app/PlayRoomShapes.h"
#include "game/BoardView.h"
#include "game/Direction.h"
#include "tests/playroom/PlayRoomWindow.h"

using namespace tavimo::app;
using namespace tavimo::game;

namespace {

// The board as the X server shows it, after every repaint asked for so far.
QImage boardOnScreen(Form1& form) {
  QCoreApplication::sendPostedEvents(&form, QEvent::UpdateRequest);
  const QPoint at = form.board()->mapTo(&form, QPoint(0, 0));
  return form.screen()
      ->grabWindow(form.winId(), at.x(), at.y(), form.board()->width(), form.board()->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The board as its widgets paint it, the ball among them.
QImage boardPainted(Form1& form) { return form.board()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The colour at the ball's centre, in an image of the board in device pixels.
QColor atBall(Form1& form, const QImage& board) {
  return board.pixelColor(form.puck->geometry().center() * board.width() / form.board()->width());
}

const QColor Red(255, 0, 0);

// A plain blue control over `area` of the board, not shown yet.
QWidget* blueCover(QWidget* board, const QRect& area) {
  auto* cover = new QLabel(board);
  QPalette blue = cover->palette();
  blue.setColor(QPalette::Window, QColor(20, 40, 160));
  cover->setPalette(blue);
  cover->setAutoFillBackground(true);
  cover->setGeometry(area);
  return cover;
}

struct PaintCount : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    paints += e->type() == QEvent::Paint;
    return false;
  }
};

// Where the zoomed window is wider than the screen, it is moved so the whole board shows.
struct BallOnScreen : PlayRoomWindow {
  void openRoom() {
    open(::openRoom(7, 8));
    const QRect board(form->board()->mapToGlobal(QPoint(0, 0)), form->board()->size());
    const QRect screen = form->screen()->geometry();
    if (screen.contains(board)) return;
    form->move(form->pos() - board.topLeft() + screen.topLeft());
    QTest::qWait(200);
  }
};

TEST_F(BallOnScreen, IsThePaintedBoardWhileTheManChasesIt) {
  openRoom();
  // The man runs after the ball, so squares under it are painted anew now and then.
  int moved = 0;
  QPoint last = form->puck->pos();
  for (int i = 0; i < 60; ++i) {
    QTest::qWait(45);
    const QImage screen = boardOnScreen(*form);
    ASSERT_EQ(screen, boardPainted(*form)) << "sample " << i << ", the ball at " << form->puck->x() << ","
                                           << form->puck->y();
    if (form->board()->rect().contains(form->puck->geometry().center())) {
      ASSERT_EQ(atBall(*form, screen), Red) << "sample " << i;
    }
    moved += form->puck->pos() != last;
    last = form->puck->pos();
  }
  EXPECT_GT(moved, 30);
  EXPECT_GT(game().moveCount(), 0);
  // Hidden and shown again, the window shows the ball where it is.
  form->showMinimized();
  QTest::qWait(100);
  form->showNormal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QTest::qWait(100);
  EXPECT_EQ(boardOnScreen(*form), boardPainted(*form));
}

TEST_F(BallOnScreen, IsCoveredByAControlShownOverTheBoard) {
  openRoom();
  form->playRoom().stopChase();
  QWidget* cover = blueCover(form->board(), form->board()->rect());
  cover->show();
  QTest::qWait(200);
  QImage screen = boardOnScreen(*form);
  EXPECT_EQ(screen, boardPainted(*form));
  EXPECT_EQ(atBall(*form, screen), QColor(20, 40, 160));
  delete cover;
  QTest::qWait(200);
  screen = boardOnScreen(*form);
  EXPECT_EQ(screen, boardPainted(*form));
  EXPECT_EQ(atBall(*form, screen), Red);
}

TEST_F(BallOnScreen, IsBackWhereAWindowOverItWent) {
  openRoom();
  form->playRoom().stopChase();
  QTest::qWait(200);
  // The ball stays where it is and nothing on the board is repainted: no tick draws it again.
  form->Timer3.stop();
  form->Timer1.stop();
  QTest::qWait(100);
  QWidget over;
  over.setWindowFlag(Qt::FramelessWindowHint);
  over.setGeometry(QRect(form->puck->mapToGlobal(QPoint(-40, -40)), QSize(100, 100)));
  over.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&over));
  QTest::qWait(100);
  over.hide();
  QTest::qWait(200);
  const QImage screen = boardOnScreen(*form);
  EXPECT_EQ(screen, boardPainted(*form));
  EXPECT_EQ(atBall(*form, screen), Red);
}

TEST_F(BallOnScreen, FliesAndWalksWithoutRepaintingTheBoard) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "drawn by the window's own painting here";
  openRoom();
  form->playRoom().stopChase();
  QTest::qWait(200);
  PaintCount count;
  form->board()->installEventFilter(&count);
  const QPoint from = form->puck->pos();
  // Steps and the man's animation in the open middle of the board, where nothing lies over him.
  for (int key : {dir::Right, dir::Right, dir::Down, dir::Left})
    form->keyDown(key);
  QTest::qWait(700);
  EXPECT_NE(form->puck->pos(), from);
  EXPECT_EQ(game().moveCount(), 4);
  EXPECT_EQ(count.paints, 0);
  const QImage screen = boardOnScreen(*form);
  EXPECT_EQ(screen, boardPainted(*form));
  EXPECT_EQ(atBall(*form, screen), Red);
}

TEST_F(BallOnScreen, WalksUnderAControlOverHisSquares) {
  openRoom();
  form->playRoom().stopChase();
  // Over the man and some of the squares he walks to; first under the ball, which stays drawn
  // over the board, then over it, where Qt paints the ball too.
  QWidget* cover = blueCover(form->board(), QRect(6 * 30 + 10, 6 * 30 + 10, 70, 40));
  cover->stackUnder(form->puck);
  cover->show();
  for (const bool ballOver : {true, false}) {
    if (!ballOver) cover->raise();
    const char* ball = ballOver ? "over" : "under";
    QTest::qWait(200);
    for (int key : {dir::Right, dir::Right, dir::Left, dir::Left}) {
      form->keyDown(key);
      QTest::qWait(150);
      EXPECT_EQ(boardOnScreen(*form), boardPainted(*form))
          << "ball " << ball << " the control, the man at " << game().manRow() << "," << game().manCol();
    }
    QTest::qWait(400);  // the man's animation
    EXPECT_EQ(boardOnScreen(*form), boardPainted(*form)) << "ball " << ball << " the control";
  }
  EXPECT_EQ(game().moveCount(), 8);
}

}  // namespace
