// The built-in speech service over HTTP: real speech as WAV, the token check, bad requests.
#include <gtest/gtest.h>

#include <QtEndian>

#include "HttpClient.h"
#include "TempHome.h"
#include "launcher/LocalService.h"
#include "launcher/SpeechRequest.h"
#include "launcher/SpeechRoutes.h"

namespace {

constexpr char Token[] = "25.0123456789abcdef0123456789abcdef.2592000.1790000000.123456-7654321";

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  QList<qint16> samples;
};

// Reads a PCM WAV file chunk by chunk; channels stays 0 when it is not one.
Wav readWav(const QByteArray& file) {
  Wav wav;
  if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") return {};
  auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(file.constData() + at); };
  auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(file.constData() + at); };
  for (qsizetype at = 12; at + 8 <= file.size();) {
    const QByteArray id = file.mid(at, 4);
    const qsizetype size = u32(at + 4);
    if (id == "fmt " && u16(at + 8) == 1) {
      wav.channels = u16(at + 10);
      wav.rate = int(u32(at + 12));
      wav.bits = u16(at + 22);
    } else if (id == "data") {
      for (qsizetype i = at + 8; i + 1 < at + 8 + size && i + 1 < file.size(); i += 2)
        wav.samples.append(qint16(u16(i)));
    }
    at += 8 + size + (size & 1);
  }
  return wav;
}

int peak(const Wav& wav) {
  int p = 0;
  for (qint16 s : wav.samples) p = std::max(p, std::abs(int(s)));
  return p;
}

class SpeechService : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(service_.start()); }
  HttpAnswer speak(const QString& text, const QString& token = Token) {
    return httpRequest(speechRequestUrl(service_.speechHost(), text, "3C-7A-52-9E-B1-04", token));
  }
  TempHome home_;
  LocalService service_{QString::fromStdString(home_.path("board.db")), Token};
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
  EXPECT_GT(wav.samples.size(), wav.rate) << "more than a second of speech";
  EXPECT_GT(peak(wav), 1000) << "not silence";
}

TEST_F(SpeechService, RespectsTheVolume) {
  auto peakAt = [&](const char* vol) {
    const QUrl url(service_.speechHost() + "/text2audio?tex=hello&vol=" + vol +
                   "&lan=en&cuid=C&ctp=1&tok=" + Token);
    return peak(readWav(httpRequest(url).body));
  };
  const int loud = peakAt("15"), quiet = peakAt("3");
  EXPECT_GT(quiet, 0);
  EXPECT_GT(loud, 2 * quiet);
  EXPECT_EQ(speechVolume("9"), 60);
  EXPECT_EQ(speechVolume("99"), 100);
  EXPECT_EQ(speechVolume("x"), speechVolume("5"));
}

TEST_F(SpeechService, RefusesAWrongOrMissingToken) {
  for (const QString& token : {QString("wrong"), QString(), QString(Token) + "0",
                               QString(Token).chopped(1)}) {
    const HttpAnswer refused = speak("hello", token);
    EXPECT_EQ(refused.status, 403) << token.toStdString();
    EXPECT_FALSE(refused.body.startsWith("RIFF"));
  }
  const QUrl noToken(service_.speechHost() + "/text2audio?tex=hello&vol=9&lan=zh");
  EXPECT_EQ(httpRequest(noToken).status, 403);
}

TEST_F(SpeechService, AnEmptyOrOverlongTextIsABadRequest) {
  EXPECT_EQ(speak("").status, 400);
  EXPECT_EQ(speak(QString(MaxSpokenText + 1, 'a')).status, 400);
}
