#pragma once
// The voice of the speech trainer: its operations and its ten events, as the trainer uses them.
// EspeakVoice speaks for real; tests script a fake. Failures come back as a description.
#include <QObject>
#include <QString>
#include <QStringList>

namespace tavimo::speech {

namespace SpeakFlag {
enum : int {
  Async = 1,
  PurgeBeforeSpeak = 2,
  IsFilename = 4,
  IsXML = 8,
  IsNotXML = 16,
  PersistXML = 32,
  NLPSpeakPunc = 64,
};
}

struct VoiceStatus {
  QString error;  // empty: it worked
  bool ok() const { return error.isEmpty(); }
  static VoiceStatus failure(const QString& e) { return {e}; }
};

class SpeechVoice : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  virtual QStringList voiceDescriptions() = 0;   // in the voice list's order
  virtual VoiceStatus setVoice(int index) = 0;
  virtual QStringList audioOutputDescriptions() = 0;
  virtual VoiceStatus setAudioOutput(int index) = 0;
  virtual void setDefaultAudioOutput() = 0;
  virtual int rate() const = 0;                  // -10 ... 10
  virtual void setRate(int rate) = 0;
  virtual int volume() const = 0;                // 0 ... 100
  virtual void setVolume(int volume) = 0;
  virtual VoiceStatus setFormat(int formatType) = 0;

  virtual VoiceStatus speak(const QString& text, int flags) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual VoiceStatus skipSentences(int count) = 0;
  virtual void waitUntilDone() = 0;

  // Speech goes into a WAV file of the given format until the audio output is set again.
  virtual VoiceStatus setOutputFile(const QString& path, int formatType) = 0;
  virtual void closeOutputFile() = 0;

  // The folder the voice keeps its own files in, ending with a separator; empty when unknown.
  virtual QString installFolder() const = 0;

 signals:
  void StartStream(int streamNumber, qint64 streamPosition);
  void EndStream(int streamNumber, qint64 streamPosition);
  void VoiceChange(int streamNumber, qint64 streamPosition, const QString& tokenDescription);
  void Bookmark(int streamNumber, qint64 streamPosition, const QString& bookmark, int bookmarkId);
  void Word(int streamNumber, qint64 streamPosition, int characterPosition, int length);
  void Sentence(int streamNumber, qint64 streamPosition, int characterPosition, int length);
  void Phoneme(int streamNumber, qint64 streamPosition, int duration, qint16 nextPhoneId,
               int feature, qint16 currentPhoneId);
  void Viseme(int streamNumber, qint64 streamPosition, int duration, int nextVisemeId, int feature,
              int currentVisemeId);
  void AudioLevel(int streamNumber, qint64 streamPosition, int audioLevel);
  void EnginePrivate(int streamNumber, int streamPosition, qint64 engineData);
  // A stream of an asynchronous Speak could not be finished (the engine failed on its text);
  // its EndStream follows. A Speak that waits returns the failure instead.
  void SpeakFailed(int streamNumber, const QString& description);
};

}  // namespace tavimo::speech
