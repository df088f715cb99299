#pragma once
// The sound effects of the program: a wave file read whole with libsndfile and played through
// our push-mode output; a new effect replaces the one still playing. The device is opened on
// the first sound and closed again after a few quiet seconds, so an idle program holds no
// stream on the sound server. Without a device, or with a file that cannot be read, nothing
// happens and nothing is reported.
#include <QElapsedTimer>
#include <QObject>
#include <string>
#include <vector>

#include "platform/PushAudioOutput.h"
#include "platform/SoundPlayer.h"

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
  void onFed();

  PushAudioOutput output_;
  std::vector<qint16> pcm_;  // interleaved frames of the effect now playing
  size_t pos_ = 0;           // next sample of pcm_ to hand to the device
  qint64 quietFrames_ = 0;   // silence handed since the effect ended
  QElapsedTimer lastFed_;    // since the device last took data
};

}  // namespace tavimo::platform
