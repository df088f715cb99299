// The launcher's rules without a browser: the speech request, the post script's literal, form
// fields, the settings, the engine's switches and starting the main program.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include "StandIn.h"
#include "TempHome.h"
#include "launcher/EngineSwitches.h"
#include "launcher/FormFields.h"
#include "launcher/LauncherSettings.h"
#include "launcher/MainProgramStarter.h"
#include "launcher/MessagePost.h"
#include "launcher/SameOrigin.h"
#include "launcher/SpeechRequest.h"

using namespace tavimo::launcher;
using namespace tavimo::platform;

namespace {

// The query's fields in order, each value percent-decoded as UTF-8 ("+" stays "+").
QList<QPair<QString, QString>> queryFields(const QUrl& url) {
  QList<QPair<QString, QString>> fields;
  // The query is split while still encoded, so an escaped "&" or "=" inside a text stays in its
  // value.
  for (const QByteArray& pair : url.query(QUrl::FullyEncoded).toUtf8().split('&')) {
    const qsizetype eq = pair.indexOf('=');
    fields.append({QString::fromUtf8(pair.left(eq)),
                   QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1)))});
  }
  return fields;
}

}  // namespace

TEST(SpeechRequest, CarriesTheWholeTextAndTheKeysInTheirOrder) {
  const QString token = "25.0123456789abcdef0123456789abcdef.2592000.1790000000.123456-7654321";
  // Besides an ordinary text, an empty one and two full of characters that have a meaning in URLs.
  // Each must come back unchanged after decoding.
  for (const QString& text : {QString::fromUtf8("123456789  0987654321"), QString(),
                             QString::fromUtf8("a&b#c%d+e 你好"), QString::fromUtf8("=?/;'\"\\")}) {
    const QUrl url = speechRequestUrl("http://tts.example.org", text, "3C-7A-52-9E-B1-04", token);
    ASSERT_TRUE(url.isValid()) << text.toStdString();
    EXPECT_EQ(url.host(), "tts.example.org");
    EXPECT_EQ(url.path(), "/text2audio");
    // A null fragment means there was no bare "#" at all, while an empty one would mean a "#" with
    // nothing behind it.
    EXPECT_TRUE(url.fragment().isNull()) << "a # must not cut the text off";
    const QList<QPair<QString, QString>> expected = {
        {"tex", text}, {"vol", "9"}, {"lan", "zh"}, {"cuid", "3C-7A-52-9E-B1-04"},
        {"ctp", "1"}, {"tok", token}};
    // Compares a list and not a map, so a changed order of the keys fails too.
    EXPECT_EQ(queryFields(url), expected) << text.toStdString();
  }
}

TEST(SpeechRequest, EncodesBlanksAndChineseAsUtf8PercentEscapes) {
  // The full encoded form is compared here, because decoding would hide how a blank was written.
  // Each blank is %20 and not "+", and 你 becomes its three UTF-8 bytes E4 BD A0.
  const QUrl url = speechRequestUrl("http://h", QString::fromUtf8("1  2 你"), "C", "T");
  EXPECT_EQ(url.toString(QUrl::FullyEncoded),
            "http://h/text2audio?tex=1%20%202%20%E4%BD%A0&vol=9&lan=zh&cuid=C&ctp=1&tok=T");
  EXPECT_EQ(speechRequestUrl("http://h", "", "C", "T").toString(QUrl::FullyEncoded),
            "http://h/text2audio?tex=&vol=9&lan=zh&cuid=C&ctp=1&tok=T");
}

TEST(SpeechRequest, ShownUrlLeavesTheTokenOut) {
  const QUrl url = speechRequestUrl("http://h:81", "x", "C", "secret-token");
  // The whole query is dropped, so the spoken text and the client id are left out along with the
  // token.
  EXPECT_EQ(shownUrl(url), "http://h:81/text2audio");
}

TEST(MessagePost, TextBecomesAStringLiteralThatCannotEndTheScript) {
  // Holds a double quote, a backslash, a closing script tag, the line separator U+2028 and a line
  // break, each of which must be escaped in the script.
  const QString nasty = QString::fromUtf8("\"');alert(1)//\\</script>你") + QChar(0x2028) + "\n";
  const QString script = messagePostScript(posterName(), nasty);
  EXPECT_FALSE(script.contains("</script>"));
  EXPECT_FALSE(script.contains(QChar(0x2028)));
  EXPECT_FALSE(script.contains('\n'));
  EXPECT_TRUE(script.contains(QString::fromUtf8("\\\"');alert(1)//\\\\\\u003c/script>你\\u2028\\n")));
  // The script ends in a call with two literals, first the name and then the text.
  EXPECT_TRUE(script.endsWith(QString::fromUtf8("(\"文\", \"\\\"');alert(1)//\\\\\\u003c/script>你\\u2028\\n\")")));
}

TEST(FormFields, DecodesPlusPercentAndUtf8) {
  // "a+b%2Bc" decodes to "a b+c": a bare plus is a blank and only %2B gives a plus. Of the two
  // "nr" fields the first wins, "flag" counts as present without an "=", and "token=" is present
  // but empty.
  const auto f = parseFormFields("xm=%E6%96%87&nr=a+b%2Bc%26d%0D%0Ae&nr=second&flag&token=");
  EXPECT_EQ(f.value("xm"), QString::fromUtf8("文"));
  EXPECT_EQ(f.value("nr"), "a b+c&d\r\ne");
  EXPECT_TRUE(f.contains("flag"));
  EXPECT_TRUE(f.value("token").isEmpty());
}

TEST(LauncherSettings, ReadsTheLauncherSectionAndDefaultsToTheBuiltinServices) {
  TempHome home;
  // No selvara.ini has been written yet, so these values are the defaults.
  LauncherSettings missing = LauncherSettings::read(home.folder());
  EXPECT_TRUE(isBuiltin(missing.BoardHomePage));
  EXPECT_TRUE(isBuiltin(missing.SpeechHost));

  // The first key is in lower case on purpose, to show that case does not matter in key names. The
  // empty SpeechHost must count as built-in, just like a missing one.
  home.writeFile("selvara.ini",
                 "[Launcher]\nboardhomepage=http://board.example.org/\nSpeechHost=\n"
                 "SpeechClientId=3C-7A-52-9E-B1-04\nSpeechToken=abc.1-2\n");
  const LauncherSettings s = LauncherSettings::read(home.folder());
  EXPECT_EQ(s.BoardHomePage, "http://board.example.org/");
  EXPECT_FALSE(isBuiltin(s.BoardHomePage));
  EXPECT_TRUE(isBuiltin(s.SpeechHost));
  EXPECT_EQ(s.SpeechClientId, "3C-7A-52-9E-B1-04");
  EXPECT_EQ(s.SpeechToken, "abc.1-2");
  // Blanks around the word and its case are ignored.
  EXPECT_TRUE(isBuiltin("  BuiltIn "));
}

TEST(LauncherSettings, ShippedFileUsesTheBuiltinServicesWithAWellFormedToken) {
  TempHome home;
  home.copyFromProgram("selvara.ini");
  const LauncherSettings s = LauncherSettings::read(home.folder());
  EXPECT_EQ(s.BoardHomePage, "builtin");
  EXPECT_EQ(s.SpeechHost, "builtin");
  // Six pairs of upper-case hex digits joined by dashes.
  EXPECT_TRUE(QRegularExpression("^([0-9A-F]{2}-){5}[0-9A-F]{2}$").match(s.SpeechClientId).hasMatch());
  // Length, number of dashes and permitted characters are checked separately, so a change to the
  // shipped token that alters its form fails here.
  EXPECT_EQ(s.SpeechToken.size(), 69);
  EXPECT_EQ(s.SpeechToken.count('-'), 1);
  EXPECT_TRUE(QRegularExpression("^[0-9a-f.-]+$").match(s.SpeechToken).hasMatch());
}

TEST(EngineSwitches, PagesRunInTheLauncherOnlyWhenAllOfThemAreItsOwn) {
  // given holds the switches already set, and the two bools are the other inputs of
  // engineSwitches(). flags and inLauncher are the results expected.
  struct Case {
    const char* given;
    bool sandboxOff, ownPagesOnly;
    const char* flags;
    bool inLauncher;
  };
  const Case cases[] = {
      // The built-in board and speech service: one process, as root and with the sandbox.
      {"", true, true, "--single-process", true},
      {"", false, true, "--single-process", true},
      {"--disable-gpu", false, true, "--disable-gpu --single-process", true},
      // Anything hosted elsewhere: a page process of its own, sandboxed unless run as root.
      {"", false, false, "--renderer-process-limit=1 --no-unsandboxed-zygote", false},
      {"", true, false, "--renderer-process-limit=1 --no-zygote", false},
      {"--no-sandbox", false, false, "--no-sandbox --renderer-process-limit=1 --no-zygote", false},
      {"--renderer-process-limit=2", false, false, "--renderer-process-limit=2 --no-unsandboxed-zygote", false},
      // Whoever asks for one process himself gets his browser kept to the launcher's pages.
      {"--single-process", false, false,
       "--single-process --renderer-process-limit=1 --no-unsandboxed-zygote", true},
  };
  for (const Case& c : cases) {
    // In each row the given switches stay in front and the new ones follow. Own pages add
    // --single-process. Otherwise a process limit is added unless one was given, then --no-zygote
    // if the sandbox is off by either the argument or --no-sandbox, or else
    // --no-unsandboxed-zygote.
    const EngineSwitches s = engineSwitches(c.given, c.sandboxOff, c.ownPagesOnly);
    EXPECT_EQ(s.flags, QByteArray(c.flags)) << c.given << " " << c.sandboxOff << c.ownPagesOnly;
    EXPECT_EQ(s.pagesInLauncher, c.inLauncher) << c.given << " " << c.sandboxOff << c.ownPagesOnly;
  }
}

TEST(SameOrigin, SchemeHostAndPortMustAllMatch) {
  const QUrl own("http://127.0.0.1:4321/");
  struct Case {
    const char* url;
    bool same;
  };
  const Case cases[] = {
      {"http://127.0.0.1:4321/", true},
      {"http://127.0.0.1:4321/text2audio?tex=x&tok=y#z", true},
      {"http://127.0.0.1:4322/", false},
      {"http://127.0.0.1/", false},
      {"https://127.0.0.1:4321/", false},
      {"ws://127.0.0.1:4321/", false},
      {"http://localhost:4321/", false},
      {"http://127.0.0.1.example.org:4321/", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<p>x</p>", false},
      {"about:blank", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(sameOrigin(QUrl(c.url), own), c.same) << c.url;
  // A missing port equals the scheme's default, 80 for http, and the case of the host name does
  // not count.
  EXPECT_TRUE(sameOrigin(QUrl("http://example.org/a"), QUrl("http://EXAMPLE.org:80/")));
  // An empty own address matches nothing here, so a launcher without one does not accept the page.
  EXPECT_FALSE(sameOrigin(QUrl("http://127.0.0.1:4321/"), QUrl()));
}

class StartMainProgram : public ::testing::Test {
 protected:
  // Polls every 20 ms, because the started programs run on their own and may record their run
  // later. After 20 seconds it returns what is there, so the caller's comparison shows which runs
  // are missing.
  QStringList waitForRuns(int count) {
    QDeadlineTimer deadline(20000);
    while (standInRuns(folder_).size() < count && !deadline.hasExpired()) QThread::msleep(20);
    return standInRuns(folder_);
  }
  // Must stay before folder_, whose initial value is read from it.
  TempHome home_;
  QString folder_ = QString::fromStdString(home_.path());
};

TEST_F(StartMainProgram, EveryCallStartsOneMoreWithTheProgramFolderPassedOn) {
  writeStandInTavimo(folder_);
  // The blank in the path shows that the folder is passed on as one argument and not split in two.
  const MainProgramStarter starter(folder_, "/some/home dir");
  EXPECT_TRUE(starter.start().ok);
  EXPECT_TRUE(starter.start().ok);
  // Both lines are alike, so it does not matter which of the two processes writes first.
  EXPECT_EQ(waitForRuns(2), QStringList({"--home|/some/home dir|", "--home|/some/home dir|"}));
}

TEST_F(StartMainProgram, NoArgumentsWhenNoProgramFolderWasChosen) {
  writeStandInTavimo(folder_);
  // With an empty home the "--home" switch is left out altogether rather than passed with an empty
  // value; the run is recorded as a single bar.
  EXPECT_TRUE(MainProgramStarter(folder_, {}).start().ok);
  EXPECT_EQ(waitForRuns(1), QStringList({"|"}));
}

TEST_F(StartMainProgram, MissingOrNotRunnableGivesAClearMessage) {
  // The folder holds no program yet, so start() must return a failure with a message for the user.
  const StartResult missing = MainProgramStarter(folder_, {}).start();
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, QString::fromUtf8("找不到主程序 Tavimo。"));

  // Now the program is there but cannot be run, which must give a message of its own instead of
  // the one for a missing program.
  writeStandInTavimo(folder_, false);
  const StartResult notRunnable = MainProgramStarter(folder_, {}).start();
  EXPECT_FALSE(notRunnable.ok);
  EXPECT_EQ(notRunnable.error, QString::fromUtf8("主程序 Tavimo 不能运行。"));
}
