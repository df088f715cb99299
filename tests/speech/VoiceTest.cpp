// The real voice: espeak-ng speaking into WAV files of every kind of format and, where the
// machine has an audio output, through the sink with purging and stopping.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <thread>

#include "AudioCapture.h"
#include "platform/PushAudioOutput.h"
#include "speech/engine/AudioFormatType.h"
#include "speech/engine/EspeakVoice.h"

using namespace tavimo::platform;
using namespace tavimo::speech;

namespace {

// Speaks short texts through the voice and checks the signals it sends and the WAV files it
// leaves. listen() ties the voice's signals to a Heard, which gathers what arrives for the test to
// compare. The file tests go through speakToFile(), which sets the output, speaks, waits, closes
// the file and then runs the event loop, so that queued signals are in the Heard before it is
// returned. The sink tests set no output file; they skip on a machine without audio output and use
// waitFor() to keep events flowing while speech runs.
struct Heard {
  QStringList words;   // the spoken spans of the text
  QList<QPair<int, int>> sentences;
  QStringList bookmarks;
  QList<int> bookmarkIds;
  int starts = 0, ends = 0, wordsAfterEnd = 0, visemes = 0;
};

// The connections live as long as ctx.
void listen(EspeakVoice& voice, const QString& text, Heard& h, QObject& ctx) {
  // The lambdas hold h by reference, so h must outlive ctx. Callers declare h before ctx, so ctx
  // and its connections are destroyed first.
  QObject::connect(&voice, &SpeechVoice::StartStream, &ctx, [&h](int, qint64) { ++h.starts; });
  QObject::connect(&voice, &SpeechVoice::EndStream, &ctx, [&h](int, qint64) { ++h.ends; });
  // The text is copied into the lambda, and pos and len index it as it was passed to speak(),
  // markup included. In the bookmark test "and" is found at position 32, behind the 27 characters
  // of the tag.
  QObject::connect(&voice, &SpeechVoice::Word, &ctx, [&h, text](int, qint64, int pos, int len) {
    h.words << text.mid(pos, len);
    // Counts words after the first end of any stream, so the number means something only where a
    // single stream is spoken.
    if (h.ends > 0) ++h.wordsAfterEnd;
  });
  QObject::connect(&voice, &SpeechVoice::Sentence, &ctx,
                   [&h](int, qint64, int pos, int len) { h.sentences.push_back({pos, len}); });
  QObject::connect(&voice, &SpeechVoice::Bookmark, &ctx, [&h](int, qint64, const QString& b, int id) {
    h.bookmarks << b;
    h.bookmarkIds << id;
  });
  // The comparison adds 0 or 1, so a viseme outside 0 to 21 is left out of the count.
  QObject::connect(&voice, &SpeechVoice::Viseme, &ctx,
                   [&h](int, qint64, int, int, int, int v) { h.visemes += (v >= 0 && v <= 21); });
}

// Gives -1 when the file can't be opened. A frame holds one sample for each channel, so mono and
// stereo files of the same speech give the same length. The caller passes a zeroed info, which
// sf_open fills in and the caller can read afterwards.
double secondsOf(const QString& path, SF_INFO& info) {
  SNDFILE* f = sf_open(path.toUtf8().constData(), SFM_READ, &info);
  if (!f) return -1;
  sf_close(f);
  return double(info.frames) / info.samplerate;
}

bool haveOutput() { return !PushAudioOutput::outputDevices().isEmpty(); }

}  // namespace

class VoiceFile : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Must stay below dir: members are built in order, and this initializer already uses the
  // directory's path. On the way out the voice goes before its directory is removed.
  EspeakVoice voice{dir.path() + "/"};

  Heard speakToFile(const QString& text, int formatType, int flags, const QString& name = "out.wav") {
    Heard h;
    QObject ctx;
    listen(voice, text, h, ctx);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. After a failure here the remaining steps still run.
    EXPECT_TRUE(voice.setOutputFile(dir.filePath(name), formatType).ok());
    EXPECT_TRUE(voice.speak(text, flags).ok());
    voice.waitUntilDone();
    // The file is closed before returning, since callers open it for reading straight away.
    voice.closeOutputFile();
    // Signals that were queued for this thread are delivered here, while ctx and its connections
    // still exist.
    QCoreApplication::processEvents();
    return h;
  }
};

TEST_F(VoiceFile, AWaveFileHasTheChosenFormatAndTheLengthOfTheSpeech) {
  const QString text = QStringLiteral("Twinkle twinkle little star.");
  speakToFile(text, DefaultFormatType, 0, "reference.wav");
  SF_INFO ref{};
  const double seconds = secondsOf(dir.filePath("reference.wav"), ref);
  // Also stops the test when the reference could not be opened, as secondsOf() then gives -1.
  ASSERT_GT(seconds, 1.0);

  struct Case { const char* name; int type; int rate, channels, subtype; };
  const Case cases[] = {
      {"SAFT8kHz8BitMono", 4, 8000, 1, SF_FORMAT_PCM_U8},
      {"SAFT11kHz16BitStereo", 11, 11025, 2, SF_FORMAT_PCM_16},
      {"SAFT16kHz8BitStereo", 17, 16000, 2, SF_FORMAT_PCM_U8},
      {"SAFT22kHz16BitMono", 22, 22050, 1, SF_FORMAT_PCM_16},
      {"SAFT44kHz16BitMono", 34, 44100, 1, SF_FORMAT_PCM_16},
      {"SAFT48kHz16BitStereo", 39, 48000, 2, SF_FORMAT_PCM_16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The format numbers used here begin at 4 while the table begins at 0, so type 4 is entry 0
    // and type 39 is entry 35.
    EXPECT_EQ(audioFormatEntries()[size_t(c.type - 4)].name, c.name);
    const Heard h = speakToFile(text, c.type, 0, QString(c.name) + ".wav");
    EXPECT_EQ(h.starts, 1);
    EXPECT_EQ(h.ends, 1);
    SF_INFO info{};
    const double s = secondsOf(dir.filePath(QString(c.name) + ".wav"), info);
    EXPECT_EQ(info.samplerate, c.rate);
    EXPECT_EQ(info.channels, c.channels);
    // The format field packs the container and the sample encoding together; the two masks take
    // them apart.
    EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, c.subtype);
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
    // Changing the rate or channels must not change the duration. The 0.02 seconds allowed are 160
    // frames at 8000 Hz.
    EXPECT_NEAR(s, seconds, 0.02);
  }
}

TEST_F(VoiceFile, WordsAndSentencesCoverTheTextAsGiven) {
  const QString text = QStringLiteral("One little duck. Two big cats!");
  const Heard h = speakToFile(text, DefaultFormatType, SpeakFlag::IsNotXML);
  EXPECT_EQ(h.words, (QStringList{"One", "little", "duck", "Two", "big", "cats"}));
  ASSERT_EQ(h.sentences.size(), 2);
  // A sentence's span runs up to the start of the next one, so the first takes in the space after
  // its full stop: positions 0 to 16, with the second starting at 17.
  EXPECT_EQ(text.mid(h.sentences[0].first, h.sentences[0].second), "One little duck. ");
  EXPECT_EQ(text.mid(h.sentences[1].first, h.sentences[1].second), "Two big cats!");
  EXPECT_GT(h.visemes, 10);
}

TEST_F(VoiceFile, ChineseWordsAreSingleCharactersAtTheirPlaces) {
  voice.setVoice(3);  // Chinese with English
  const QString text = QStringLiteral("小星星, little star, 亮晶晶");
  // Asynchronous, as the trainer saves files: waitUntilDone still returns with the file complete.
  const Heard h = speakToFile(text, DefaultFormatType, SpeakFlag::IsXML | SpeakFlag::Async);
  // The repeated character arrives as two words, from positions 1 and 2, and the commas and spaces
  // belong to no word.
  EXPECT_EQ(h.words, (QStringList{QStringLiteral("小"), QStringLiteral("星"), QStringLiteral("星"),
                                  "little", "star", QStringLiteral("亮"), QStringLiteral("晶"),
                                  QStringLiteral("晶")}));
}

TEST_F(VoiceFile, ABookmarkArrivesWithItsNameAndNumberAndPositionsStillIndexTheMarkup) {
  const QString text = QStringLiteral("Hop <bookmark mark=\"42 frogs\"/> and jump.");
  const Heard h = speakToFile(text, DefaultFormatType, SpeakFlag::IsXML);
  EXPECT_EQ(h.bookmarks, QStringList{"42 frogs"});
  // The id is the number at the front of the mark, while the name keeps the whole string.
  EXPECT_EQ(h.bookmarkIds, QList<int>{42});
  EXPECT_EQ(h.words, (QStringList{"Hop", "and", "jump"}));
}

TEST_F(VoiceFile, WithoutMarkupTheTagsAreText) {
  const QString text = QStringLiteral("<b>Hi</b>");
  const Heard h = speakToFile(text, DefaultFormatType, SpeakFlag::IsNotXML);
  // A lower bound is enough: read as markup, the text would give the single word Hi.
  EXPECT_GE(h.words.size(), 2) << "the tag letters are read";
}

TEST_F(VoiceFile, AFileNamedForSpeakingIsReadOrPlayed) {
  speakToFile("Hello.", DefaultFormatType, 0, "hello.wav");
  QFile text(dir.filePath("poem.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write(QStringLiteral("月亮 moon").toUtf8());
  text.close();

  // Heard cuts its words out of the path here, not out of the poem, so their content means nothing
  // and only their presence is checked.
  const Heard fromText = speakToFile(dir.filePath("poem.txt"), DefaultFormatType, SpeakFlag::IsFilename, "a.wav");
  EXPECT_FALSE(fromText.words.isEmpty());
  // A sound file is played into the chosen output format, so its length must survive the
  // conversion to type 34, which is 44100 Hz mono.
  const Heard fromWave = speakToFile(dir.filePath("hello.wav"), 34, SpeakFlag::IsFilename, "b.wav");
  EXPECT_EQ(fromWave.ends, 1);
  SF_INFO in{}, out{};
  EXPECT_NEAR(secondsOf(dir.filePath("b.wav"), out), secondsOf(dir.filePath("hello.wav"), in), 0.01);

  voice.setOutputFile(dir.filePath("c.wav"), DefaultFormatType);
  // Called directly because speakToFile() expects speak() to succeed.
  EXPECT_FALSE(voice.speak(dir.filePath("missing.txt"), SpeakFlag::IsFilename).ok());
  voice.closeOutputFile();
}

TEST_F(VoiceFile, ADamagedOrCraftedWaveFileIsAClearFailure) {
  // 112 bytes whose header claims 2^36 frames of four channels.
  QByteArray huge("fLaC\x80\0\0\x22\x10\0\x10\0\0\0\0\0\0\0\x05\x62\x26\xff\xff\xff\xff\xff", 26);
  huge.resize(42, '\0');
  huge += "\xff\xf8";
  huge.resize(112, '\x55');
  speakToFile("Hello.", DefaultFormatType, 0, "hello.wav");
  QFile hello(dir.filePath("hello.wav"));
  ASSERT_TRUE(hello.open(QIODevice::ReadOnly));
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {{"claims-huge.wav", huge}, {"header-only.wav", hello.read(44)}, {"text.wav", "not a sound"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile f(dir.filePath(c.name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    // Even with Async the failure comes back from the call itself, so the file has to be examined
    // before speak() returns.
    const VoiceStatus s = voice.speak(f.fileName(), SpeakFlag::IsFilename | SpeakFlag::Async);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.error.startsWith(QStringLiteral("cannot play \"%1\": ").arg(f.fileName()))) << s.error.toStdString();
  }
}

TEST(VoiceRate, MapsOntoTheEnginesWordsPerMinute) {
  EXPECT_EQ(EspeakVoice::wordsPerMinute(-10), 80);
  EXPECT_EQ(EspeakVoice::wordsPerMinute(0), 175);
  EXPECT_EQ(EspeakVoice::wordsPerMinute(10), 450);
  // Neighbouring rates must give different speeds; rounding may not merge two steps.
  EXPECT_LT(EspeakVoice::wordsPerMinute(-3), EspeakVoice::wordsPerMinute(-2));
}

class VoiceSink : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, but the voice member has been constructed by
  // then, with or without an output.
  void SetUp() override {
    if (!haveOutput()) GTEST_SKIP() << "no audio output on this machine";
  }
  EspeakVoice voice{QString()};
  // Thirty numbered sentences leave plenty unspoken when a test interrupts, and the numbers show
  // which sentence was reached.
  static QString longText() {
    QString t;
    for (int i = 0; i < 30; ++i) t += QStringLiteral("This is sentence number %1. ").arg(i + 1);
    return t;
  }
  static bool waitFor(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QTest::qWait(5);
    // Asked once more after the loop, so a condition met just at the deadline still counts.
    return done();
  }
};

TEST_F(VoiceSink, StopEndsTheStreamWithExactlyOneEndStream) {
  const QString text = longText();
  Heard h;
  QObject ctx;
  listen(voice, text, h, ctx);
  ASSERT_TRUE(voice.speak(text, SpeakFlag::Async | SpeakFlag::PurgeBeforeSpeak).ok());
  ASSERT_TRUE(waitFor([&] { return h.words.size() >= 2; }));
  // Empty text with the purge flag is how speech is stopped: the current stream ends and nothing
  // follows it.
  ASSERT_TRUE(voice.speak(QString(), SpeakFlag::PurgeBeforeSpeak).ok());
  // Leaves time for a second end or a stray word to arrive, which the counts below would then
  // show.
  QTest::qWait(300);
  EXPECT_EQ(h.starts, 1);
  EXPECT_EQ(h.ends, 1);
  EXPECT_EQ(h.wordsAfterEnd, 0);
  // The full text has at least 150 words, so fewer than 20 shows that it was cut short.
  EXPECT_LT(h.words.size(), 20);
}

TEST_F(VoiceSink, PurgeBeforeSpeakReplacesTheStreamAndQueuingWaits) {
  Heard h;
  QObject ctx;
  listen(voice, "", h, ctx);
  QList<int> ended;
  QObject::connect(&voice, &SpeechVoice::EndStream, [&](int s, qint64) { ended << s; });
  ASSERT_TRUE(voice.speak(longText(), SpeakFlag::Async).ok());
  ASSERT_TRUE(voice.speak("Second.", SpeakFlag::Async).ok());  // queued behind
  // The purge has to hit a stream that is already speaking, with the second still waiting behind
  // it.
  ASSERT_TRUE(waitFor([&] { return h.starts >= 1; }));
  ASSERT_TRUE(voice.speak("Third.", SpeakFlag::Async | SpeakFlag::PurgeBeforeSpeak).ok());
  ASSERT_TRUE(waitFor([&] { return ended.size() >= 2; }));
  QTest::qWait(200);
  ASSERT_GE(ended.size(), 2);
  // Streams are numbered from 1 in the order of the speak() calls. The first ends by the purge,
  // the second never starts, and the third plays out, which makes two starts.
  EXPECT_EQ(ended.first(), 1);
  EXPECT_EQ(ended.last(), 3) << "the queued second stream was dropped unheard";
  EXPECT_EQ(h.starts, 2);
}

TEST_F(VoiceSink, WithoutAsyncTheCallReturnsWhenTheTextHasBeenSpoken) {
  Heard h;
  QObject ctx;
  listen(voice, "Hi there.", h, ctx);
  ASSERT_TRUE(voice.speak("Hi there.", 0).ok());
  EXPECT_EQ(h.words, (QStringList{"Hi", "there"}));
  EXPECT_EQ(h.ends, 0) << "the end reaches the caller after the call";
  QCoreApplication::processEvents();
  EXPECT_EQ(h.ends, 1);
  EXPECT_EQ(h.words, (QStringList{"Hi", "there"}));
}

TEST_F(VoiceSink, TheSpeechGoesOnWhileThisThreadIsBusy) {
  if (!AudioCapture::available()) GTEST_SKIP() << "needs scripts/with-test-env";
  AudioCapture capture;
  const QString text = longText();
  Heard h;
  QObject ctx;
  listen(voice, text, h, ctx);
  ASSERT_TRUE(voice.speak(text, SpeakFlag::Async).ok());
  ASSERT_TRUE(waitFor([&] { return h.words.size() >= 1; }));
  // The amount captured so far marks where the busy period begins in the later recording.
  const qsizetype before = capture.recordFor(0).size();
  // No events are handled on this thread during the sleep, so sound in that time can't depend on
  // its event loop.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));  // a slow paint or handler
  const QByteArray pcm = capture.recordFor(100);
  // Well inside the first sentence, far longer than what the sink holds.
  const auto at = [&](int ms) { return before + qsizetype(ms) * 44100 / 1000 * 2; };
  // Bytes at 44100 samples a second, two bytes each: the window runs from 13230 to 57330 bytes
  // past the mark, the half second from 150 to 650 ms, which lies within the sleep.
  EXPECT_GT(AudioCapture::peak(pcm.mid(at(150), at(650) - at(150))), 2000);
  voice.speak(QString(), SpeakFlag::PurgeBeforeSpeak);
}

TEST_F(VoiceSink, SkipJumpsOverSentences) {
  const QString text = longText();
  Heard h;
  QObject ctx;
  listen(voice, text, h, ctx);
  ASSERT_TRUE(voice.speak(text, SpeakFlag::Async).ok());
  ASSERT_TRUE(waitFor([&] { return h.words.size() >= 1; }));
  // The first word shows that sentence 1 is being spoken, so skipping 28 lands on sentence 29.
  ASSERT_TRUE(voice.skipSentences(28).ok());
  const int before = h.words.size();
  EXPECT_TRUE(waitFor([&] { return h.ends == 1; }, 20000)) << h.words.join(" ").toStdString();
  EXPECT_LT(h.words.size() - before, 30) << "two sentences are left";
  EXPECT_TRUE(h.words.contains("29")) << h.words.join(" ").toStdString();
}
