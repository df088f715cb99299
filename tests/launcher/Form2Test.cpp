// The launcher window with a real browser against an in-process fake board and speech service.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebEngineView>

#include "FakeBoard.h"
#include "StandIn.h"
#include "TempHome.h"
#include "launcher/Form2.h"
#include "platform/Layout.h"

using namespace tavimo::launcher;
using namespace tavimo::platform;

namespace {

// Milliseconds, an upper bound only: the waits return as soon as their condition holds.
constexpr int Wait = 60000;
// AFailedLoadSaysSoWithoutTheToken searches the shown text for the piece "2592000", so a changed
// token must still contain it.
const char* const Token = "25.0123456789abcdef0123456789abcdef.2592000.1790000000.123456-7654321";

// board_ is declared before form_, so the window and its browser are destroyed while the server
// they talk to still exists.
class Form2Window : public ::testing::Test {
 protected:
  // Without a speech host the fake board plays that part too. The function returns only after the
  // start page has loaded, so tests can click at once.
  void open(const QString& speechHost = {}, const QString& tavimoFolder = {}) {
    LauncherTargets targets{board_.url("/"), speechHost.isEmpty() ? board_.host() : speechHost,
                            "3C-7A-52-9E-B1-04", Token};
    form_ = std::make_unique<Form2>(targets, MainProgramStarter(tavimoFolder, "/the/home"));
    form_->show();
    ASSERT_TRUE(loaded([&] { form_->Form_Load(); }));
  }

  // Runs an action and waits for the browser's next loadFinished; its outcome.
  bool loaded(const std::function<void()>& action) {
    // The spy must exist before the action runs, or a quick loadFinished would be missed. False
    // means either a failed load or no signal within the time limit.
    QSignalSpy spy(form_->WebBrowser1, &QWebEngineView::loadFinished);
    action();
    if (!spy.wait(Wait)) return false;
    return spy.takeFirst().at(0).toBool();
  }

  void postText(const QString& text) {
    form_->Text3->setText(text);
    // Makes sure the box took the text unchanged, so a difference found later in the post arose
    // after this point.
    ASSERT_EQ(form_->Text3->text(), text);
    // Counted before the click, so the wait is for this post and not an earlier one. qWaitFor()
    // keeps the event loop running, which the in-process board needs to answer.
    const qsizetype before = board_.posts.size();
    form_->Command2->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board_.posts.size() > before; }, Wait));
  }

  FakeBoard board_;
  std::unique_ptr<Form2> form_;
};

}  // namespace

TEST_F(Form2Window, PostsTheStartTextUnderTheFixedName) {
  open();
  EXPECT_EQ(form_->windowTitle(), "Form2");
  EXPECT_EQ(form_->Text3->text(), QString::fromUtf8("123456789  0987654321"));
  EXPECT_EQ(form_->Picture1->pixmap().size(), QSize(114, 257));
  // The text box and the two buttons float over the page; the post button sits on the picture.
  for (QWidget* w : std::initializer_list<QWidget*>{form_->Text3, form_->Command4, form_->Command5,
                                                    form_->Command2})
    EXPECT_EQ(form_->childAt(w->mapTo(form_.get(), w->rect().center())), w) << w->metaObject()->className();
  postText(form_->Text3->text());
  ASSERT_EQ(board_.posts.size(), 1);
  EXPECT_EQ(board_.posts[0].value("xm"), QString::fromUtf8("文"));
  EXPECT_EQ(board_.posts[0].value("nr"), QString::fromUtf8("123456789  0987654321"));
}

TEST_F(Form2Window, PostsANastyTextIntactAndRunsNothingOfIt) {
  open();
  // Quotes, backslashes, closing script tags and the line separator U+2028 are what could end a
  // script's string literal early. The final backslash would swallow the closing quote if left
  // unescaped.
  const QString nasty = QString::fromUtf8("say \"hi\" 'there' \\ </script><script>document.title='x'"
                                          "</script> 你好") + QChar(0x2028) + "end\\";
  postText(nasty);
  EXPECT_EQ(board_.posts.last().value("xm"), QString::fromUtf8("文"));
  EXPECT_EQ(board_.posts.last().value("nr"), nasty);
  // Had the embedded script run, the title would now be "x".
  EXPECT_NE(form_->WebBrowser1->title(), "x");
}

TEST_F(Form2Window, SpeechRequestCarriesTheWholeTextThenThePostFindsNoForm) {
  open();
  // The last text holds characters with a meaning in a URL: unescaped, "&" would split the field
  // and "#" would cut the rest off. The empty text must still send its "tex" field.
  for (const QString& text : {QString::fromUtf8("123456789  0987654321"), QString(),
                              QString::fromUtf8("a&b#c%d+e 你好")}) {
    form_->Text3->setText(text);
    EXPECT_TRUE(loaded([&] { form_->Command4->click(); })) << text.toStdString();
    ASSERT_FALSE(board_.speechQueries.isEmpty());
    const QList<QPair<QString, QString>> expected = {
        {"tex", text}, {"vol", "9"}, {"lan", "zh"}, {"cuid", "3C-7A-52-9E-B1-04"},
        {"ctp", "1"}, {"tok", Token}};
    // Taking the entry out leaves the list empty, so the next round's check proves that a new
    // query arrived.
    EXPECT_EQ(board_.speechQueries.takeLast(), expected) << text.toStdString();
  }
  EXPECT_TRUE(form_->notice().isEmpty());

  // The answer replaced the board: no form to post into, the launcher says so and stays up.
  form_->Command2->click();
  // The notice does not appear within the click itself but only after the page has been asked,
  // hence the wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->notice().isEmpty(); }, Wait));
  EXPECT_EQ(form_->notice(), QString::fromUtf8("这一页没有留言板，不能留言。"));
  EXPECT_TRUE(form_->lblNotice->isVisible());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(board_.posts.isEmpty());
}

TEST_F(Form2Window, AFailedLoadSaysSoWithoutTheToken) {
  // Borrows a free port from the system and gives it back at the end of the block, so that nothing
  // listens there and the connection is refused. The board itself stays reachable, and open()
  // still succeeds.
  quint16 closedPort;
  {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    closedPort = probe.serverPort();
  }
  open(QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
  // A timeout would give false as well; the notice checked next tells that the load really failed.
  EXPECT_FALSE(loaded([&] { form_->Command4->click(); }));
  EXPECT_TRUE(form_->notice().startsWith(QString::fromUtf8("网页打不开：")));
  EXPECT_TRUE(form_->notice().contains(QString::number(closedPort))) << form_->notice().toStdString();
  EXPECT_FALSE(form_->notice().contains("2592000")) << "the token never shows";
  EXPECT_FALSE(form_->WebBrowser1->title().contains("2592000"));
}

TEST_F(Form2Window, ResizeMovesTheBrowserAndIgnoresANarrowWindow) {
  open();
  form_->resize(800, 500);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_->width() == 800; }, Wait));
  // There are 15 twips to a pixel, so the browser should be 800 * 15 - 3333 = 8667 twips wide and
  // 7500 high, starting 2220 twips (148 pixels) from the left.
  EXPECT_EQ(form_->WebBrowser1->geometry(), twipsRect(2220, 0, 800 * 15 - 3333, 500 * 15));

  const QRect wide = form_->WebBrowser1->geometry();
  // 150 * 15 - 3333 = -1083, a negative width, so the browser must keep its last geometry.
  form_->resize(150, 300);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_->width() == 150; }, Wait));
  EXPECT_EQ(form_->WebBrowser1->geometry(), wide) << "3333 twips wider than the window: left alone";

  // Shows that the skipped resize left no lasting effect: the width follows again, now 10500 -
  // 3333 = 7167 twips.
  form_->resize(700, 400);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_->width() == 700; }, Wait));
  EXPECT_EQ(form_->WebBrowser1->geometry(), twipsRect(2220, 0, 700 * 15 - 3333, 400 * 15));
}

TEST_F(Form2Window, StartsOneMainProgramPerPressAndSurvivesItsAbsence) {
  TempHome folder;
  const QString dir = QString::fromStdString(folder.path());
  // The folder is still empty, so the first press can only report that the program is missing.
  open({}, dir);
  form_->Command5->click();
  EXPECT_EQ(form_->notice(), QString::fromUtf8("找不到主程序 Tavimo。"));
  EXPECT_TRUE(form_->isVisible());

  // The program appears while the window is open, so it must be looked for at each press and not
  // once at the start. A successful start also clears the old notice.
  writeStandInTavimo(dir);
  form_->Command5->click();
  form_->Command5->click();
  EXPECT_TRUE(form_->notice().isEmpty());
  // The runs are recorded by separate processes, which may still be at work when the clicks
  // return.
  ASSERT_TRUE(QTest::qWaitFor([&] { return standInRuns(dir).size() == 2; }, Wait));
  EXPECT_EQ(standInRuns(dir), QStringList({"--home|/the/home|", "--home|/the/home|"}));
}
