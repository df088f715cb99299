/*
 * Holds three plain values and derives the byte sizes from them; a new object stays invalid until
 * all three are set.
 */
#pragma once
// The shape of the PCM an output plays: frames per second, channels, and the kind of sample.

namespace tavimo::platform {
class AudioFormat {
 public:
  enum SampleFormat { Unknown, UInt8, Int16, Int32, Float };

  void setSampleRate(int rate) { rate_ = rate; }
  void setChannelCount(int channels) { channels_ = channels; }
  void setSampleFormat(SampleFormat sample) { sample_ = sample; }
  int sampleRate() const { return rate_; }
  int channelCount() const { return channels_; }
  SampleFormat sampleFormat() const { return sample_; }

  bool isValid() const { return rate_ > 0 && channels_ > 0 && sample_ != Unknown; }
  int bytesPerSample() const {
    switch (sample_) {
      case UInt8: return 1;
      case Int16: return 2;
      case Int32:
      case Float: return 4;
      case Unknown: break;
    }
    return 0;
  }
  // Int16 in stereo gives 2 * 2 = 4 bytes. An Unknown sample gives 0, so check isValid() before
  // dividing by this.
  int bytesPerFrame() const { return bytesPerSample() * channels_; }

  // Compares all three fields; the sound player keeps its open stream only when this holds.
  bool operator==(const AudioFormat&) const = default;

 private:
  int rate_ = 0;
  int channels_ = 0;
  SampleFormat sample_ = Unknown;
};

}  // namespace tavimo::platform
