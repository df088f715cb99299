// The whole launcher with its own board and speech service: a post through the window lands in
// board.db, and the speech button gets a WAV from the built-in service.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "FakeBoard.h"
#include "HttpClient.h"
#include "TempHome.h"
#include "launcher/Form2.h"
#include "launcher/LocalService.h"
#include "launcher/Selvara.h"
#include "launcher/WebEngineSetup.h"

using namespace tavimo::launcher;
using namespace tavimo::platform;

namespace {

// Runs complete Selvara objects inside the test process, each on a temporary home folder that
// holds a copy of selvara.ini, and watches them through their window, their service and the files
// they leave. A case builds the launcher from command line arguments, calls start(), and then
// reads window() and service(). Page loads and posts finish later, so the browser cases poll with
// QTest::qWaitFor, which keeps the event loop running; Wait is its limit in milliseconds. The
// restart cases put the first launcher in an inner scope, so that it is gone before the second
// opens the same folder.
constexpr int Wait = 60000;

}  // namespace

TEST(SelvaraBuiltin, PostsIntoItsOwnBoardAndSpeaksThroughItsOwnService) {
  TempHome home;
  home.copyFromProgram("selvara.ini");
  Selvara selvara({"Selvara", "--home", home.path()});
  selvara.start();
  ASSERT_NE(selvara.service(), nullptr);
  Form2& form = selvara.window();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return form.WebBrowser1->title() == QString::fromUtf8("Selvara 留言板"); }, Wait));
  EXPECT_EQ(form.WebBrowser1->url().host(), QString("127.0.0.1"));

  // Holds what could end a script, a string literal or a tag on the way from the text box to the
  // store: a closing script tag, quotes, an ampersand and U+2028, which older JavaScript reads as
  // a line end. It must be stored unchanged.
  const QString text = QString::fromUtf8("</script>\"引号\" & 你好") + QChar(0x2028) + "!";
  form.Text3->setText(text);
  form.Command2->click();
  // The click returns before the post is stored, so the store is polled; if no row appears, the
  // window's notice explains the failure.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !selvara.service()->store().newest(1).isEmpty(); }, Wait))
      << form.notice().toStdString();
  const BoardMessage posted = selvara.service()->store().newest(1).first();
  EXPECT_EQ(posted.name, QString::fromUtf8("文"));
  EXPECT_EQ(posted.text, text);
  EXPECT_TRUE(form.notice().isEmpty());

  form.Text3->setText(QString::fromUtf8("你好"));
  // Made before the click, so that a quick load cannot finish unseen. The wait needs both
  // conditions, since the address can change before its load has finished.
  QSignalSpy loads(form.WebBrowser1, &QWebEngineView::loadFinished);
  form.Command4->click();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return form.WebBrowser1->url().path() == "/text2audio" && !loads.isEmpty(); }, Wait));
  EXPECT_TRUE(form.notice().isEmpty()) << form.notice().toStdString();
  // The page was handed this run's own token, not the hosted service's one from selvara.ini.
  const QUrl spoken = form.WebBrowser1->url();
  EXPECT_EQ(QUrlQuery(spoken).queryItemValue("tok"), selvara.service()->speechToken());
  EXPECT_TRUE(httpRequest(spoken).body.startsWith("RIFF"));
  // Only tok is exchanged and the rest of the query stays as the page sent it, so the 403 is due
  // to the token.
  QUrlQuery shipped(spoken);
  shipped.removeQueryItem("tok");
  shipped.addQueryItem("tok", LauncherSettings::read(home.folder()).SpeechToken);
  QUrl withShippedToken = spoken;
  withShippedToken.setQuery(shipped);
  EXPECT_EQ(httpRequest(withShippedToken).status, 403);
}

// Its own pages are drawn inside the launcher, without a sandbox of their own: nothing from
// another address may reach that page, neither as a navigation nor as a request of the page.
TEST(SelvaraBuiltin, KeepsItsBrowserToItsOwnService) {
  // A precondition set by this program's main(), which calls prepareWebEngine(true) before the
  // QApplication exists.
  ASSERT_TRUE(pagesRunInLauncher());
  TempHome home;
  home.copyFromProgram("selvara.ini");
  Selvara selvara({"Selvara", "--home", home.path()});
  selvara.start();
  Form2& form = selvara.window();
  const QString title = QString::fromUtf8("Selvara 留言板");
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.WebBrowser1->title() == title; }, Wait));
  const QUrl board = form.WebBrowser1->url();

  FakeBoard elsewhere;
  form.WebBrowser1->load(elsewhere.url("/text2audio?tex=away&tok=secret"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.notice().isEmpty(); }, Wait));
  EXPECT_TRUE(form.notice().contains(QString::fromUtf8("没有打开"))) << form.notice().toStdString();
  // The refused address carried tok=secret; the notice may tell of the refusal but must not show
  // that value.
  EXPECT_FALSE(form.notice().contains("secret"));
  EXPECT_EQ(form.WebBrowser1->url(), board);

  // The script runs in its own JavaScript world but shares the document, so the title can carry
  // its result out. An image error alone would also follow an answer that is no image; the empty
  // speechQueries below shows that no such request arrived.
  form.WebBrowser1->page()->runJavaScript(
      QStringLiteral("var i = new Image(); i.onerror = function() { document.title = 'failed'; };"
                     "i.src = '%1';").arg(elsewhere.url("/text2audio?tex=fetched").toString()),
      QWebEngineScript::ApplicationWorld);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.WebBrowser1->title() == "failed"; }, Wait));
  EXPECT_TRUE(elsewhere.speechQueries.isEmpty());
  EXPECT_EQ(form.WebBrowser1->url(), board);
}

TEST(SelvaraStart, StartsTheSiblingTavimoAndPassesOnTheChosenProgramFolder) {
  TempHome home;
  home.copyFromProgram("selvara.ini");
  const QString exeFolder = QCoreApplication::applicationDirPath();
  {
    Selvara chosen({"Selvara", "--home", home.path()});
    chosen.start();
    EXPECT_EQ(chosen.window().starter().program(), QDir(exeFolder).filePath("Tavimo"));
    EXPECT_EQ(chosen.window().starter().arguments(),
              QStringList({"--home", QString::fromStdString(home.path())}));
  }
  // Chosen through the environment, the folder reaches Tavimo by inheritance.
  qputenv("TAVIMO_HOME", QByteArray::fromStdString(home.path()));
  // The variable has to be set while this launcher is built and started. It is removed straight
  // after, because later cases run in the same process and would pick up this folder.
  Selvara byEnvironment({"Selvara"});
  byEnvironment.start();
  qunsetenv("TAVIMO_HOME");
  EXPECT_EQ(byEnvironment.folder().root(), home.folder().root());
  EXPECT_TRUE(byEnvironment.window().starter().arguments().isEmpty());
}

TEST(SelvaraBuiltin, KeepsTheBoardAcrossARestart) {
  TempHome home;
  home.copyFromProgram("selvara.ini");
  {
    Selvara first({"Selvara", "--home", home.path()});
    first.start();
    ASSERT_TRUE(first.service()->store().add("Tom", "kept", QDateTime::currentDateTimeUtc()));
  }
  Selvara second({"Selvara", "--home", home.path()});
  second.start();
  // Asking for up to five rows and finding one shows that the restart neither lost the message nor
  // doubled it.
  ASSERT_EQ(second.service()->store().newest(5).size(), 1);
  EXPECT_EQ(second.service()->store().newest(5).first().text, "kept");
}

TEST(SelvaraStart, ToldOnceWhenItStoppedUnexpectedlyLastTime) {
  TempHome home;
  home.copyFromProgram("selvara.ini");
  home.writeFile("Selvara-crash-new.txt", "Selvara stopped on SIGSEGV (invalid memory access)\n");
  {
    Selvara first({"Selvara", "--home", home.path()});
    first.start();
    EXPECT_TRUE(first.window().notice().contains(QString::fromUtf8("意外停下来了")))
        << first.window().notice().toStdString();
    EXPECT_TRUE(first.window().notice().contains(QString::fromStdString(home.path("Selvara-crash.txt"))));
  }
  // The report now lies under the name the notice gave, with its text unchanged, and the second
  // start has nothing new to tell.
  EXPECT_EQ(home.readFile("Selvara-crash.txt"), "Selvara stopped on SIGSEGV (invalid memory access)\n");
  Selvara second({"Selvara", "--home", home.path()});
  second.start();
  EXPECT_FALSE(second.window().notice().contains(QString::fromUtf8("意外停下来了")));
}
