// The built-in speech service over HTTP: real speech as WAV, the token check, bad requests.
#include <gtest/gtest.h>

#include <QHttpServer>
#include <QtEndian>

#include "HttpClient.h"
#include "TempHome.h"
#include "launcher/LocalService.h"
#include "launcher/ServedAddress.h"
#include "launcher/SpeechRequest.h"
#include "launcher/SpeechRoutes.h"

using namespace tavimo::launcher;
using namespace tavimo::platform;

namespace {

// Starts a LocalService on a temporary board file for each fixture case and talks to it over HTTP,
// so routing, token check and speech are tested together. speak() builds the request address from
// the service's own host and token, and readWav() and peak() turn the answer into numbers that can
// be compared. Cases that need an unusual token, a missing parameter or another Host header build
// their request by hand. A refusal is checked by its status: 403 for the token, 421 for the host,
// 400 for the text and 500 for failed speech.
constexpr char Token[] = "25.0123456789abcdef0123456789abcdef.2592000.1790000000.123456-7654321";

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  QList<qint16> samples;
};

// Reads a PCM WAV file chunk by chunk; channels stays 0 when it is not one.
Wav readWav(const QByteArray& file) {
  Wav wav;
  // Twelve bytes are the RIFF header: the tag, a length and the form type WAVE. The size test
  // comes first so that the later reads have a header to skip.
  if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") return {};
  auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(file.constData() + at); };
  auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(file.constData() + at); };
  for (qsizetype at = 12; at + 8 <= file.size();) {
    const QByteArray id = file.mid(at, 4);
    const qsizetype size = u32(at + 4);
    // Format tag 1 is plain PCM. Offsets count from the chunk's start, past its 8 byte header:
    // with the chunk at 12, the tag is at 20, the channels at 22, the rate at 24 and the bits at
    // 34.
    if (id == "fmt " && u16(at + 8) == 1) {
      wav.channels = u16(at + 10);
      wav.rate = int(u32(at + 12));
      wav.bits = u16(at + 22);
    } else if (id == "data") {
      // Bounded by the chunk and by the file, so a length larger than the data present reads up to
      // the end of the file and stops there.
      for (qsizetype i = at + 8; i + 1 < at + 8 + size && i + 1 < file.size(); i += 2)
        wav.samples.append(qint16(u16(i)));
    }
    // Chunks start at even offsets, so an odd one is followed by a padding byte: size 5 moves on
    // by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return wav;
}

int peak(const Wav& wav) {
  int p = 0;
  // Widened to int before abs(), because -32768 has no positive counterpart in 16 bits. Without
  // samples the peak is 0.
  for (qint16 s : wav.samples) p = std::max(p, std::abs(int(s)));
  return p;
}

class SpeechService : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(service_.start()); }
  // A null token stands for the service's own. QString("") is empty but not null, so it is sent as
  // an empty token.
  HttpAnswer speak(const QString& text, QString token = {}) {
    if (token.isNull()) token = service_.speechToken();
    return httpRequest(speechRequestUrl(service_.speechHost(), text, "3C-7A-52-9E-B1-04", token));
  }
  TempHome home_;
  LocalService service_{QString::fromStdString(home_.path("board.db"))};
};

}  // namespace

TEST_F(SpeechService, AnswersAWavOfTheSpokenChineseText) {
  const HttpAnswer answer = speak(QString::fromUtf8("小朋友，你好！123456789  0987654321"));
  ASSERT_EQ(answer.status, 200);
  EXPECT_EQ(answer.contentType, "audio/wav");
  const Wav wav = readWav(answer.body);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.bits, 16);
  EXPECT_GT(wav.rate, 0);
  // With one channel, as many samples as the rate make one second.
  EXPECT_GT(wav.samples.size(), wav.rate) << "more than a second of speech";
  EXPECT_GT(peak(wav), 1000) << "not silence";
}

TEST_F(SpeechService, RespectsTheVolume) {
  auto peakAt = [&](const char* vol) {
    const QUrl url(service_.speechHost() + "/text2audio?tex=hello&vol=" + vol +
                   "&lan=en&cuid=C&ctp=1&tok=" + service_.speechToken());
    return peak(readWav(httpRequest(url).body));
  };
  const int loud = peakAt("15"), quiet = peakAt("3");
  // Needed before the comparison, which a silent quiet answer would satisfy with 2 * 0.
  EXPECT_GT(quiet, 0);
  EXPECT_GT(loud, 2 * quiet);
  EXPECT_EQ(speechVolume("9"), 60);
  EXPECT_EQ(speechVolume("99"), 100);
  EXPECT_EQ(speechVolume("x"), speechVolume("5"));
}

TEST_F(SpeechService, RefusesAWrongOrMissingToken) {
  const QString own = service_.speechToken();
  // The last two are the right token with one character added and one removed, so a comparison of
  // a common beginning would let them through.
  for (const QString& token : {QString("wrong"), QString(""), QString(Token), own + "0",
                               own.chopped(1)}) {
    const HttpAnswer refused = speak("hello", token);
    EXPECT_EQ(refused.status, 403) << token.toStdString();
    EXPECT_FALSE(refused.body.startsWith("RIFF"));
  }
  const QUrl noToken(service_.speechHost() + "/text2audio?tex=hello&vol=9&lan=zh");
  EXPECT_EQ(httpRequest(noToken).status, 403);
}

TEST_F(SpeechService, TheTokenIsMadeForEachRunAndOnlyItsOwnAddressIsServed) {
  const QString own = service_.speechToken();
  EXPECT_GE(own.size(), 32);
  LocalService second(QString::fromStdString(home_.path("second.db")));
  ASSERT_TRUE(second.start());
  EXPECT_NE(second.speechToken(), own);
  EXPECT_EQ(httpRequest(speechRequestUrl(second.speechHost(), "hello", "C", own)).status, 403);

  const quint16 port = QUrl(service_.speechHost()).port();
  auto get = [&](const QByteArray& host) {
    // Written as raw HTTP so that the Host header can differ from the address actually connected
    // to; port and token are right in both requests.
    return rawHttp(port, "GET /text2audio?tex=hello&lan=en&tok=" + own.toLatin1() +
                             " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
  };
  EXPECT_TRUE(get("localhost:" + QByteArray::number(port)).body.startsWith("RIFF"));
  const HttpAnswer rebound = get("evil.example:" + QByteArray::number(port));
  EXPECT_EQ(rebound.status, 421);
  EXPECT_FALSE(rebound.body.startsWith("RIFF"));
}

TEST(SpeechServiceToken, AnEmptyTokenMatchesNothing) {
  QHttpServer server;
  ServedAddress address;
  addSpeechRoutes(server, QString(), address);
  const quint16 port = server.listen(QHostAddress::LocalHost, 0);
  ASSERT_NE(port, 0);
  // Port 0 lets the system choose, so the number is known only after listen() and is handed to the
  // address, which the routes already hold, before the first request.
  address.setPort(port);
  const QString host = QStringLiteral("http://127.0.0.1:%1").arg(port);
  EXPECT_EQ(httpRequest(speechRequestUrl(host, "hello", "C", "")).status, 403);
  EXPECT_EQ(httpRequest(QUrl(host + "/text2audio?tex=hello&lan=en")).status, 403);
}

TEST_F(SpeechService, AnEmptyOrOverlongTextIsABadRequest) {
  EXPECT_EQ(speak("").status, 400);
  // One character over the limit, the shortest text that is too long; the token is valid, so the
  // text is what gets refused.
  EXPECT_EQ(speak(QString(MaxSpokenText + 1, 'a')).status, 400);
}

TEST_F(SpeechService, ATextOnWhichTheSpeechLibraryCrashesIsAnErrorAndTheNextIsSpoken) {
  // espeak-ng 1.51 reads memory it has freed on this text with the mixed voice.
  const HttpAnswer failed = speak(QStringLiteral("\u09E8\"="));
  EXPECT_EQ(failed.status, 500);
  EXPECT_NE(failed.contentType, "audio/wav");
  // Sent to the same service without a restart, to show that the failure ended one request and not
  // the service.
  const HttpAnswer next = speak(QString::fromUtf8("小朋友，你好！"));
  ASSERT_EQ(next.status, 200);
  EXPECT_GT(peak(readWav(next.body)), 1000);
}
