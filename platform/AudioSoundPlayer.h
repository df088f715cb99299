#pragma once
// The sound effects of the program: a wave file read whole with libsndfile and played through
// our push-mode output; a new effect replaces the one still playing. The device is opened on
// the first sound and closed again after a few quiet seconds, so an idle program holds no
// stream on the sound server; between effects the open stream is left to run dry, so it asks
// for nothing and wakes nobody. Without a device, or with a file that cannot be read, nothing
// happens and nothing is reported.
#include <QObject>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/PushAudioOutput.h"
#include "platform/SoundPlayer.h"
#include "platform/WaveFile.h"

namespace tavimo::platform {

class AudioSoundPlayer : public QObject, public SoundPlayer {
  Q_OBJECT
 public:
  explicit AudioSoundPlayer(QObject* parent = nullptr);

  void play(const std::string& path) override;
  void beep() override;

 private:
  void start(std::vector<qint16> pcm, const AudioFormat& format);
  qint64 fill(char* data, qint64 maxBytes);

  bool handedAll();
  void close();

  // The effects read lately, each with what its file looked like then: a step does not read
  // and decode the same small file again, and a file changed since is read anew.
  struct Read {
    std::string path;
    std::string stamp;
    WaveSound sound;
  };
  std::vector<Read> read_;

  PushAudioOutput output_;
  std::mutex mutex_;         // pcm_ and pos_: the device takes data on its own thread
  std::vector<qint16> pcm_;  // interleaved frames of the effect now playing
  size_t pos_ = 0;           // next sample of pcm_ to hand to the device
  std::atomic<qint64> lastAsked_{0};  // when the device last asked for data (steady ms)
  QTimer quiet_;             // closes the device a while after the last effect was handed over
};

}  // namespace tavimo::platform
