/*
 * Implements SpeechVoice without making a sound: setters and actions store their arguments, and
 * the test reads them afterwards. Pauses, waits, rate, volume and file calls share one list, so
 * their order can be checked. Voice, output, format, skip and speak calls go to lists of their
 * own, so their order relative to the others is not kept.
 */
#pragma once
// A scripted voice for the trainer's window tests: it records every call, fails where told, and
// lets the test fire the voice's events.
#include <QStringList>
#include <functional>
#include <vector>

#include "speech/engine/SpeechVoice.h"

class FakeVoice : public tavimo::speech::SpeechVoice {
 public:
  struct Spoken {
    QString text;
    int flags;
  };

  QStringList voices{"Voice A", "Voice B", "Voice C", "Voice D", "Voice E", "Voice F"};
  QStringList outputs{"Speakers"};
  QString speakError;  // every speak with text fails with it
  // Points to a flag owned by the test, which must outlive the voice; the destructor sets it,
  // showing that the voice was destroyed. Null turns this off.
  bool* released = nullptr;
  std::function<void()> onWait;  // runs inside waitUntilDone

  std::vector<QString> calls;
  std::vector<int> voiceSet, outputSet, formatSet, skipped;
  std::vector<Spoken> spoken;
  int rateValue = 0, volumeValue = 100;

  ~FakeVoice() override {
    if (released) *released = true;
  }

  QStringList voiceDescriptions() override { return voices; }
  tavimo::speech::VoiceStatus setVoice(int index) override {
    voiceSet.push_back(index);
    return {};
  }
  QStringList audioOutputDescriptions() override { return outputs; }
  tavimo::speech::VoiceStatus setAudioOutput(int index) override {
    outputSet.push_back(index);
    // The index is recorded before this check, so a refused one shows up in outputSet too. With
    // the single default output, 0 succeeds and 1 fails.
    if (index >= outputs.size()) return tavimo::speech::VoiceStatus::failure("no such output");
    return {};
  }
  void setDefaultAudioOutput() override { calls.push_back("defaultOutput"); }
  int rate() const override { return rateValue; }
  void setRate(int r) override {
    rateValue = r;
    calls.push_back(QString("rate %1").arg(r));
  }
  int volume() const override { return volumeValue; }
  void setVolume(int v) override {
    volumeValue = v;
    calls.push_back(QString("volume %1").arg(v));
  }
  tavimo::speech::VoiceStatus setFormat(int type) override {
    formatSet.push_back(type);
    return {};
  }
  tavimo::speech::VoiceStatus speak(const QString& text, int flags) override {
    spoken.push_back({text, flags});
    // An empty text succeeds even while speakError is set, and a failed call is still found in
    // spoken.
    if (!text.isEmpty() && !speakError.isEmpty())
      return tavimo::speech::VoiceStatus::failure(speakError);
    return {};
  }
  void pause() override { calls.push_back("pause"); }
  void resume() override { calls.push_back("resume"); }
  tavimo::speech::VoiceStatus skipSentences(int count) override {
    skipped.push_back(count);
    return {};
  }
  void waitUntilDone() override {
    // Recorded before the hook runs, so calls the hook makes on this voice come after "wait".
    // Without a hook the wait ends at once.
    calls.push_back("wait");
    if (onWait) onWait();
  }
  tavimo::speech::VoiceStatus setOutputFile(const QString& path, int type) override {
    calls.push_back(QString("file %1 %2").arg(path).arg(type));
    return {};
  }
  void closeOutputFile() override { calls.push_back("closeFile"); }
  QString installFolder() const override { return folder; }
  QString folder;
};
