// The built-in board over HTTP: post, list, escape, the form token, limits, persistence.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrlQuery>

#include "HttpClient.h"
#include "TempHome.h"
#include "launcher/BoardPage.h"
#include "launcher/LocalService.h"

using namespace tavimo::launcher;
using namespace tavimo::platform;

namespace {

// Each test gets its own home folder, database file and running service. Members are destroyed in
// reverse order, so the service goes before the home that holds its database.
class BoardService : public ::testing::Test {
 protected:
  void SetUp() override { startService(); }

  // Separate from SetUp() so that a test can start a second service on the same board.db.
  void startService() {
    service_ = std::make_unique<LocalService>(QString::fromStdString(home_.path("board.db")));
    ASSERT_TRUE(service_->start()) << service_->error().toStdString();
  }

  // The form token the board's page carries.
  QByteArray formToken() {
    // Fetches the page anew on each call, so the token belongs to the service running now. If the
    // page has no token the result is empty.
    const QString page = QString::fromUtf8(httpRequest(service_->boardUrl()).body);
    const auto m = QRegularExpression("name=\"token\" value=\"([0-9a-f]+)\"").match(page);
    return m.captured(1).toLatin1();
  }

  // Null and empty tokens differ here. The default {} is null and is replaced by the page's
  // current token, while QByteArray("") is empty but not null and is sent as it stands. That is
  // how a test posts an empty token.
  HttpAnswer post(const QString& name, const QString& text, QByteArray token = {}) {
    if (token.isNull()) token = formToken();
    // Name and text are percent-encoded, so "&" travels as %26 and "+" as %2B and neither is taken
    // for a separator or a blank. The token goes in raw, which suits its hex digits.
    const QByteArray body = "token=" + token + "&xm=" + QUrl::toPercentEncoding(name) +
                            "&nr=" + QUrl::toPercentEncoding(text);
    return httpPost(service_->boardUrl(), body);
  }

  QString boardPage() { return QString::fromUtf8(httpRequest(service_->boardUrl()).body); }

  TempHome home_;
  std::unique_ptr<LocalService> service_;
};

}  // namespace

TEST_F(BoardService, ServesTheFormWithItsIdsOnLocalhost) {
  EXPECT_EQ(service_->boardUrl().host(), "127.0.0.1");
  const HttpAnswer page = httpRequest(service_->boardUrl());
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  const QString html = QString::fromUtf8(page.body);
  for (const char* id : {"id=\"xm\"", "id=\"nr\"", "id=\"buly\""}) EXPECT_TRUE(html.contains(id)) << id;
  // A board with no messages shows a line saying so instead of an empty list.
  EXPECT_TRUE(html.contains(QString::fromUtf8("还没有留言")));
  EXPECT_EQ(httpRequest(service_->boardUrl().resolved(QUrl("/favicon.ico"))).status, 404);
}

TEST_F(BoardService, PostedMessagesAreListedNewestFirstAndEscaped) {
  const HttpAnswer first = post(QString::fromUtf8("文"), QString::fromUtf8("123456789  0987654321"));
  // The 303 sends a browser back to "/" with a GET, so reloading the page does not post again. It
  // is visible here because httpRequest() does not follow redirects.
  EXPECT_EQ(first.status, 303);
  EXPECT_EQ(first.location, "/");
  EXPECT_EQ(post("<b>Tom</b>", "a & b <script>alert(\"x\")</script> '+' 你好").status, 303);

  const QString html = boardPage();
  // Searching for the escaped form proves two things at once: the message is listed, and its
  // markup arrived as text.
  const qsizetype newer = html.indexOf("&lt;b&gt;Tom&lt;/b&gt;");
  const qsizetype older = html.indexOf(QString::fromUtf8("123456789  0987654321"));
  ASSERT_GE(newer, 0);
  ASSERT_GE(older, 0);
  // A smaller index is nearer the top of the page, so the later post must come first.
  EXPECT_LT(newer, older);
  // Double quotes become &quot; while apostrophes and the plus sign stay as typed.
  EXPECT_TRUE(html.contains(
      QString::fromUtf8("a &amp; b &lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; '+' 你好")));
  EXPECT_FALSE(html.contains("<script>"));
  EXPECT_FALSE(html.contains("<b>Tom"));
}

TEST_F(BoardService, RefusesPostsWithoutTheFormTokenOfThisRun) {
  // An empty token, a well-formed one with the wrong digits, and the right one with a digit added.
  // The last would pass if only the beginning were compared.
  for (const QByteArray& token : {QByteArray(""), QByteArray("0123456789abcdef0123456789abcdef"),
                                 formToken() + "0"}) {
    const HttpAnswer refused = post("Eve", "from another page", token);
    EXPECT_EQ(refused.status, 403) << token.toStdString();
  }
  EXPECT_FALSE(boardPage().contains("from another page"));
  // The store is asked as well as the page, so a message that was saved but not shown would still
  // be noticed.
  EXPECT_TRUE(service_->store().newest(10).isEmpty());
}

TEST_F(BoardService, RefusesEmptyAndOverlongFieldsWithAMessageOnThePage) {
  struct Case { QString name, text, says; };
  // 0x6587 is 文, one QChar but three bytes in UTF-8. With the accepted post at the end of this
  // test it shows that the limit counts characters, not encoded bytes.
  const QString longName(MaxNameLength + 1, QChar(0x6587));
  const QString longText(MaxTextLength + 1, 'x');
  // One fault per case, so each expected message can only come from its own rule. The text of two
  // blanks shows that blanks alone count as empty.
  for (const Case& c : {Case{"", "text", QString::fromUtf8("请写上名字")},
                        Case{longName, "text", QString::fromUtf8("名字太长了")},
                        Case{"Tom", "  ", QString::fromUtf8("留言是空的")},
                        Case{"Tom", longText, QString::fromUtf8("留言太长了")}}) {
    const HttpAnswer refused = post(c.name, c.text);
    EXPECT_EQ(refused.status, 400);
    EXPECT_TRUE(QString::fromUtf8(refused.body).contains(c.says)) << c.says.toStdString();
  }
  EXPECT_TRUE(service_->store().newest(10).isEmpty());
  // At the limits the message is taken.
  EXPECT_EQ(post(QString(MaxNameLength, QChar(0x6587)), QString(MaxTextLength, 'y')).status, 303);
  EXPECT_EQ(service_->store().newest(10).size(), 1);
}

TEST_F(BoardService, MessagesSurviveARestartWhichChangesTheFormToken) {
  const QByteArray oldToken = formToken();
  ASSERT_EQ(post(QString::fromUtf8("文"), QString::fromUtf8("还在吗\r\n第二行")).status, 303);
  // The old service must be gone before the new one opens the same file. Assigning in
  // startService() alone would not do, since make_unique builds the new service before the old one
  // is destroyed.
  service_.reset();
  startService();
  const QList<BoardMessage> kept = service_->store().newest(10);
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(kept[0].name, QString::fromUtf8("文"));
  // The line break comes back as the same \r\n, neither shortened nor dropped.
  EXPECT_EQ(kept[0].text, QString::fromUtf8("还在吗\r\n第二行"));
  EXPECT_TRUE(boardPage().contains(QString::fromUtf8("还在吗")));
  EXPECT_NE(formToken(), oldToken);
  // The name and text are fine here, so the 403 can only be due to the token of the earlier run.
  EXPECT_EQ(post("Tom", "old token", oldToken).status, 403);
}

TEST_F(BoardService, AnswersOnlyUnderItsOwnAddress) {
  const quint16 port = service_->boardUrl().port();
  const QByteArray p = QByteArray::number(port), other = QByteArray::number(port + 1);
  // Written through rawHttp() because an ordinary client fills in the Host header itself, while
  // these cases need it wrong, doubled or absent.
  auto get = [&](const QByteArray& headers) {
    return rawHttp(port, "GET / HTTP/1.1\r\n" + headers + "Connection: close\r\n\r\n");
  };
  // The port is part of the address, and the host name is compared without regard to case.
  for (const QByteArray& host : QList<QByteArray>{"127.0.0.1:" + p, "localhost:" + p, "LocalHost:" + p}) {
    const HttpAnswer page = get("Host: " + host + "\r\n");
    EXPECT_EQ(page.status, 200) << host.toStdString();
    EXPECT_TRUE(page.body.contains("name=\"token\"")) << host.toStdString();
  }
  // In turn: a foreign host without and with the right port, the port missing, the next port, a
  // dot in place of the colon, the own address as a mere prefix, a second Host after a correct
  // one, and no Host at all.
  for (const QByteArray& headers : QList<QByteArray>{
           "Host: evil.example\r\n", "Host: evil.example:" + p + "\r\n", "Host: 127.0.0.1\r\n",
        "Host: 127.0.0.1:" + other + "\r\n", "Host: localhost." + p + "\r\n",
        "Host: 127.0.0.1:" + p + ".evil.example\r\n",
        "Host: 127.0.0.1:" + p + "\r\nHost: evil.example\r\n", QByteArray()}) {
    const HttpAnswer refused = get(headers);
    EXPECT_EQ(refused.status, 421) << headers.toStdString();
    EXPECT_FALSE(refused.body.contains(formToken())) << "the form token never leaves";
  }
}

TEST_F(BoardService, TakesPostsOnlyFromItsOwnPages) {
  const quint16 port = service_->boardUrl().port();
  const QByteArray p = QByteArray::number(port);
  // Each request carries a valid token, so a refusal can only come from the headers under test.
  auto postWith = [&](const QByteArray& headers, const QByteArray& text) {
    const QByteArray body = "token=" + formToken() + "&xm=Tom&nr=" + text;
    return rawHttp(port, "POST / HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n" + headers +
                             "Content-Type: application/x-www-form-urlencoded\r\n"
                             "Content-Length: " + QByteArray::number(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body);
  };
  // These resemble the own address without being it: a port with one more digit, https instead of
  // http, and the own address placed before an "@", where it is only user information and
  // evil.example is the host.
  for (const QByteArray& origin : QList<QByteArray>{
           "http://evil.example", "null", "http://127.0.0.1:" + p + "0",
        "https://127.0.0.1:" + p, "http://127.0.0.1:" + p + "@evil.example"}) {
    EXPECT_EQ(postWith("Origin: " + origin + "\r\n", "refused").status, 403) << origin.toStdString();
  }
  // postWith() has already written a correct Host, so this one is the second, and 421 is the
  // answer even with a valid token.
  EXPECT_EQ(postWith("Host: evil.example\r\n", "refused").status, 421) << "a second Host";
  EXPECT_TRUE(service_->store().newest(10).isEmpty());
  // A request without an Origin header is accepted; the header is judged only when it is there.
  EXPECT_EQ(postWith({}, "no-origin").status, 303);
  EXPECT_EQ(postWith("Origin: http://127.0.0.1:" + p + "\r\n", "own").status, 303);
  EXPECT_EQ(postWith("Origin: http://localhost:" + p + "\r\n", "by-name").status, 303);
  // Exactly the three accepted posts are stored.
  EXPECT_EQ(service_->store().newest(10).size(), 3);
}

TEST(BoardServiceTrouble, AnUnopenableFileStillServesThePageAndSaysSo) {
  TempHome home;
  // The parent folders do not exist, so the database file cannot be created. start() must succeed
  // all the same, with the trouble reported by error() and on the page.
  LocalService service(QString::fromStdString(home.path("no/such/folder/board.db")));
  ASSERT_TRUE(service.start());
  EXPECT_FALSE(service.error().isEmpty());
  const HttpAnswer page = httpRequest(service.boardUrl());
  EXPECT_EQ(page.status, 200);
  EXPECT_TRUE(QString::fromUtf8(page.body).contains(QString::fromUtf8("留言板现在打不开")));
}
