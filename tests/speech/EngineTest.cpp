// The engine against the real espeak-ng: what it reports for English, Chinese and mixed text.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtEndian>
#include <chrono>
#include <future>

#include "speech/engine/EspeakEngine.h"
#include "speech/engine/TextRuns.h"
#include "speech/engine/VoiceCatalogue.h"
#include "speech/engine/WavSynthesis.h"

using namespace tavimo::speech;

namespace {

// The outcome of one request, copied out of its recorder once the request is over.
struct Heard {
  qint64 samples = 0;
  std::vector<EngineEvent> events;
  QString error;
  std::vector<EngineEvent> of(EngineEvent::Kind kind) const {
    std::vector<EngineEvent> out;
    for (const auto& e : events)
      if (e.kind == kind) out.push_back(e);
    return out;
  }
};

// Counts the samples and drops the sound itself. Both callbacks answer true, so this sink never
// asks for a stop; Stopper below answers false once it is cancelled.
class Recorder : public SynthSink {
 public:
  bool audio(const short*, int count) override {
    samples += count;
    return true;
  }
  bool event(const EngineEvent& e) override {
    events.push_back(e);
    return true;
  }
  void finished(const QString& e) override { error = e; }
  std::vector<EngineEvent> of(EngineEvent::Kind kind) const {
    std::vector<EngineEvent> out;
    for (const auto& e : events)
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  qint64 samples = 0;
  std::vector<EngineEvent> events;
  QString error;
};

// Waits for the end of the request, which is why the recorder can live on the stack. Rate and
// punctuation keep the defaults of SynthRequest.
Heard speak(const QString& text, const EngineVoice& voice, bool markup = false) {
  Recorder r;
  SynthRequest request;
  request.text = text;
  request.voice = voice;
  request.markup = markup;
  EspeakEngine::instance().synthesizeAndWait(request, r);
  return {r.samples, r.events, r.error};
}

// Lets another thread wait for the end. The promise is set after the error is stored, so whoever
// sees the future ready can read the results. A promise can be set only once, so a recorder serves
// a single request.
class QueuedRecorder : public Recorder {
 public:
  void finished(const QString& e) override {
    Recorder::finished(e);
    done.set_value();
  }
  std::promise<void> done;
};

// Queued, as the trainer's voice asks: an idle worker may get it before the engine thread wakes.
Heard speakQueued(const QString& text, const EngineVoice& voice) {
  // Shared, because synthesize() returns before the speech is done and this function may give up
  // while the request is still running.
  auto r = std::make_shared<QueuedRecorder>();
  auto done = r->done.get_future();
  EspeakEngine::instance().synthesize({text, voice, 175, false, false}, r);
  // After a timeout the recorder is not read, as the engine may still be writing to it. The text
  // in the error field makes the caller's check for an empty error fail.
  if (done.wait_for(std::chrono::seconds(30)) != std::future_status::ready) return {0, {}, "no end"};
  return {r->samples, r->events, r->error};
}

// Cuts the words out of the text at the reported positions, so comparing them with the expected
// list checks position and length as well as order.
QStringList spokenWords(const Heard& r, const QString& text) {
  QStringList words;
  for (const auto& e : r.of(EngineEvent::Word)) words << text.mid(e.position, e.length);
  return words;
}

}  // namespace

// Comma, spaces, exclamation mark and digit belong to neither script. The 2 therefore stays with
// "cat! ", although a Han character follows it.
TEST(TextRuns, SplitsHanFromLatinAndKeepsNeutralTextWithTheRunBefore) {
  const QString text = QStringLiteral("Hello, 小猫 cat! 2只");
  const auto runs = splitHanRuns(text, false);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(text.mid(runs[0].start, runs[0].length), "Hello, ");
  EXPECT_EQ(text.mid(runs[1].start, runs[1].length), QStringLiteral("小猫 "));
  EXPECT_EQ(text.mid(runs[2].start, runs[2].length), "cat! 2");
  EXPECT_EQ(text.mid(runs[3].start, runs[3].length), QStringLiteral("只"));
  EXPECT_TRUE(runs[1].han);
  EXPECT_FALSE(runs[2].han);
}

// The Latin letters inside the tag would otherwise open a run of their own. The tag still counts
// in the length, so the single Han run covers the whole text.
TEST(TextRuns, MarkupTagsNeverDecideARun) {
  const QString text = QStringLiteral("<mark name=\"a\"/>你好");
  const auto runs = splitHanRuns(text, true);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].han);
  EXPECT_EQ(runs[0].length, text.size());
}

TEST(Engine, EnglishWordsArriveInOrderWithTheirPositions) {
  const QString text = QStringLiteral("The little cat sat quietly.");
  const Heard r = speak(text, englishVoice());
  EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
  EXPECT_EQ(spokenWords(r, text), (QStringList{"The", "little", "cat", "sat", "quietly"}));
  EXPECT_GT(r.samples, EspeakEngine::SampleRate / 2);
  // Starting at -1 lets the first word lie at sample 0; after that two words may not share a
  // sample.
  qint64 last = -1;
  for (const auto& e : r.of(EngineEvent::Word)) {
    EXPECT_GT(e.sample, last);
    last = e.sample;
  }
}

// The Latin word lies between two Han runs. Positions must count from the start of the whole text:
// "says" is at 3 and the last two characters at 8 and 9. Counted from the start of their run, they
// would cut out the first two characters again.
TEST(Engine, ChineseIsReadOneCharacterAWordAndMixedTextKeepsGlobalPositions) {
  const QString text = QStringLiteral("小猫 says 喵喵.");
  const Heard r = speak(text, mixedMandarinVoice());
  EXPECT_TRUE(r.error.isEmpty());
  EXPECT_EQ(spokenWords(r, text),
            (QStringList{QStringLiteral("小"), QStringLiteral("猫"), "says", QStringLiteral("喵"),
                         QStringLiteral("喵")}));
  qint64 last = -1;
  for (const auto& e : r.of(EngineEvent::Word)) {
    EXPECT_GT(e.sample, last) << "runs are stamped one after the other";
    last = e.sample;
  }
  EXPECT_LT(last, r.samples);
}

// The emoji takes two UTF-16 units, so "hello" starts at 3. Counted in whole characters it would
// start at 2, and the cut would give " hell".
TEST(Engine, PositionsCountUtf16UnitsPastCharactersOutsideTheBasicPlane) {
  const QString text = QStringLiteral("\U0001F600 hello world");
  const Heard r = speak(text, englishVoice());
  const QStringList words = spokenWords(r, text);
  ASSERT_GE(words.size(), 2);
  // Only the last two words are compared, which leaves open whether the emoji is reported as a
  // word too.
  EXPECT_EQ(words.mid(words.size() - 2), (QStringList{"hello", "world"}));
}

TEST(Engine, AMarkArrivesWithItsNameAtItsPlace) {
  const QString text = QStringLiteral("One two <mark name=\"middle\"/> three four.");
  const Heard r = speak(text, englishVoice(), true);
  const auto marks = r.of(EngineEvent::Mark);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].name, "middle");
  // The tag is not spoken, yet its 21 characters count in the positions after it: "three" is at
  // 30.
  EXPECT_EQ(spokenWords(r, text), (QStringList{"One", "two", "three", "four"}));
}

TEST(Engine, CancellingStopsTheSynthesis) {
  QString text;
  for (int i = 0; i < 200; ++i) text += QStringLiteral("A long sentence number %1. ").arg(i);
  // Cancels from inside the audio callback once more than a second of sound has come, and answers
  // false from then on.
  class Stopper : public Recorder {
   public:
    bool audio(const short* s, int n) override {
      Recorder::audio(s, n);
      if (samples > EspeakEngine::SampleRate) cancel();
      return !cancelled();
    }
  } r;
  SynthRequest request{text, englishVoice(), 175, false, false};
  EspeakEngine::instance().synthesizeAndWait(request, r);
  // The 200 sentences would last far longer than five seconds, so staying below that shows the
  // stop took effect.
  EXPECT_LT(r.samples, 5 * EspeakEngine::SampleRate);
}

TEST(Engine, ARequestCancelledTheMomentItIsQueuedLeavesNothingOfItForTheNext) {
  const QString text = QStringLiteral("The little cat sat quietly.");
  // The undisturbed reading is taken first, as the measure for the length of the later ones.
  const Heard alone = speakQueued(text, englishVoice());
  for (int i = 0; i < 3; ++i) {
    auto dropped = std::make_shared<QueuedRecorder>();
    auto droppedDone = dropped->done.get_future();
    EspeakEngine::instance().synthesize({QStringLiteral("Something else entirely, and long."), englishVoice(), 175,
                                         false, false},
                                        dropped);
    // The request may still be waiting or already be running at this point; both must end without
    // an error.
    dropped->cancel();
    const Heard h = speakQueued(text, englishVoice());
    // A cancelled request must still get its finished() call. The error is read only after that,
    // when the engine has written it.
    ASSERT_EQ(droppedDone.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(dropped->error.isEmpty()) << dropped->error.toStdString();
    EXPECT_TRUE(h.error.isEmpty()) << h.error.toStdString();
    EXPECT_EQ(spokenWords(h, text), (QStringList{"The", "little", "cat", "sat", "quietly"}));
    // The same speech (a stopped synthesis leaves the library a few samples out of step).
    EXPECT_NEAR(double(h.samples), double(alone.samples), EspeakEngine::SampleRate / 100);
  }
}

TEST(Engine, TheVoiceListStartsWithTheFavouritesAndHoldsEveryInstalledVoice) {
  const auto installed = EspeakEngine::instance().installedVoices();
  ASSERT_GT(installed.size(), 50);
  const auto list = voiceCatalogue(installed);
  ASSERT_GE(list.size(), 5);
  QStringList descriptions;
  for (const EngineVoice& v : list) descriptions << v.description;
  EXPECT_EQ(descriptions.mid(0, 5),
            (QStringList{"English (America)", "English (America), female", "Chinese Mandarin (pinyin)",
                         "Chinese Mandarin and English", "English (Great Britain)"}));
  EXPECT_TRUE(list[3].mixed());
  // Five favourites come first, and three of the installed voices are among them, so these are not
  // listed again: 100 installed voices would make 102 entries.
  EXPECT_EQ(list.size(), 5 + installed.size() - 3) << "en-us, cmn-latn-pinyin and en appear once";
  // removeDuplicates() returns how many entries it removed, so 0 means each description is unique.
  // It changes the list, hence its place after the comparison.
  EXPECT_EQ(descriptions.removeDuplicates(), 0);
}

TEST(WavSynthesis, MakesACompleteWaveFileOfTheSpokenText) {
  const SynthesizedWav w = synthesizeWav(QStringLiteral("你好, hello"), true, 50);
  ASSERT_TRUE(w.error.isEmpty());
  // 44 bytes of header, then more than 11025 samples of two bytes each.
  ASSERT_GT(w.wav.size(), 44 + 22050);
  EXPECT_EQ(w.wav.left(4), "RIFF");
  EXPECT_EQ(w.wav.mid(8, 8), "WAVEfmt ");
  // The RIFF size leaves out its own first 8 bytes. Offset 24 holds the sample rate and offset 40
  // the length of the data, which fits only a plain 44-byte header with the samples right behind
  // it.
  EXPECT_EQ(qFromLittleEndian<quint32>(w.wav.constData() + 4), quint32(w.wav.size() - 8));
  EXPECT_EQ(qFromLittleEndian<quint32>(w.wav.constData() + 24), 22050u);
  EXPECT_EQ(qFromLittleEndian<quint32>(w.wav.constData() + 40), quint32(w.wav.size() - 44));
}

TEST(WavSynthesis, VolumeScalesTheSamples) {
  // Loudest sample after the 44-byte header. Widening to int before abs matters for -32768, whose
  // positive value does not fit in 16 bits. An array with no samples gives 0.
  auto peak = [](const QByteArray& wav) {
    int p = 0;
    for (int i = 44; i + 1 < wav.size(); i += 2)
      p = std::max(p, std::abs(int(qFromLittleEndian<qint16>(wav.constData() + i))));
    return p;
  };
  const int loud = peak(synthesizeWav("hello", false, 100).wav);
  const int soft = peak(synthesizeWav("hello", false, 25).wav);
  EXPECT_GT(loud, 1000);
  // A quarter of the volume must give a quarter of the peak, within a fifth of that: a loud peak
  // of 10000 allows 2000 to 3000.
  EXPECT_NEAR(soft, loud / 4, loud / 20);
  EXPECT_EQ(peak(synthesizeWav("hello", false, 0).wav), 0);
}

TEST(Engine, ALongTextReportsEverySentenceAndWord) {
  QString text;
  for (int i = 0; i < 30; ++i) text += QStringLiteral("This is sentence number %1. ").arg(i + 1);
  const Heard r = speak(text, englishVoice());
  EXPECT_EQ(r.of(EngineEvent::Sentence).size(), 30u);
  // The number comes back as the digit "1" because the words are cut from the text, not from what
  // is pronounced.
  EXPECT_EQ(spokenWords(r, text).mid(0, 5), (QStringList{"This", "is", "sentence", "number", "1"}));
}

// Texts on which espeak-ng 1.51 reads memory it has freed: the worker ends on them.
struct CrashText {
  const char* what;
  QString text;
  EngineVoice voice;
  bool speakPunctuation;
};

// Each text is kept with the voice and punctuation setting it is spoken with, since the outcome
// can depend on them.
std::vector<CrashText> crashTexts() {
  return {{"Han, '=', Gujarati, division sign; English, spoken punctuation",
           QStringLiteral("\u6587=\u0AF7\u00F7"), englishVoice(), true},
          {"Bengali digit, quote, '='; the mixed voice", QStringLiteral("\u09E8\"="), mixedMandarinVoice(), false},
          {"'/', Armenian, quote, Hebrew; English (found by fuzzing)", QStringLiteral("/\u0561'\u05D0"),
           englishVoice(), false}};
}

TEST(EngineContainment, ATextThatCrashesTheLibraryFailsAloneAndTheNextTextIsSpoken) {
  for (const CrashText& c : crashTexts()) {
    SCOPED_TRACE(c.what);
#ifdef __SANITIZE_ADDRESS__
    // Under AddressSanitizer the worker's own guard is left out, and the sanitizer does not see
    // the freed read of this text, so the library speaks through it there.
    if (c.text == QStringLiteral("/\u0561'\u05D0")) continue;
#endif
    // Taken before the crash, to be compared with the worker that speaks the next text.
    const qint64 before = EspeakEngine::instance().workerProcessId();
    Recorder r;
    SynthRequest request{c.text, c.voice, 175, false, c.speakPunctuation};
    EspeakEngine::instance().synthesizeAndWait(request, r);
    // Only the beginning of the message is fixed; what follows it may differ.
    EXPECT_TRUE(r.error.startsWith("the speech engine stopped unexpectedly")) << r.error.toStdString();

    const QString next = QStringLiteral("The little cat sat quietly.");
    // The same voice is used again, so a failure here would come from the crash and not from a
    // change of voice.
    const Heard h = speak(next, c.voice);
    EXPECT_TRUE(h.error.isEmpty()) << h.error.toStdString();
    EXPECT_EQ(spokenWords(h, next), (QStringList{"The", "little", "cat", "sat", "quietly"}));
    EXPECT_NE(EspeakEngine::instance().workerProcessId(), before) << "a new worker speaks";
  }
}

// Both ways of asking are tried, since a queued request and one that is waited for may reach the
// worker differently.
TEST(EngineContainment, AWorkerThatDiedBetweenRequestsIsReplacedWithoutFailingTheNext) {
  for (const bool queued : {false, true}) {
    SCOPED_TRACE(queued ? "queued" : "waited for");
    // This request makes sure that a worker is running, so there is a process to kill.
    const Heard first = speak(QStringLiteral("One."), englishVoice());
    ASSERT_TRUE(first.error.isEmpty());
    const qint64 pid = EspeakEngine::instance().workerProcessId();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
    // Until it can be collected (left for the engine to collect).
    auto gone = [pid] {
      // With WNOHANG, waitid returns 0 even if nothing has ended, and only si_pid, zeroed
      // beforehand, tells the two apart. WNOWAIT leaves the dead process for the engine to
      // collect.
      siginfo_t info{};
      return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
    };
    // Waits up to about 2 seconds. Without this the next request could meet a worker that is still
    // dying, which is a different case from one already dead.
    for (int i = 0; i < 2000 && !gone(); ++i) usleep(1000);

    const QString text = QStringLiteral("Two little ducks.");
    const Heard h = queued ? speakQueued(text, englishVoice()) : speak(text, englishVoice());
    EXPECT_TRUE(h.error.isEmpty()) << h.error.toStdString();
    EXPECT_EQ(spokenWords(h, text), (QStringList{"Two", "little", "ducks"}));
  }
}
