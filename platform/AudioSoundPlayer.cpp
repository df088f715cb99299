#include "AudioSoundPlayer.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "WaveFile.h"

namespace tavimo::platform {

namespace {

constexpr int kBeepRate = 22050;     // the rate of the shipped effects, so a beep needs no reopen
constexpr int kQuietCloseMs = 3000;  // silence after which the device is closed
constexpr double kBufferSeconds = 0.04;      // rides out a busy machine; also the latency
constexpr qint64 kStalledMs = 500;           // a device that took nothing for this long has gone
constexpr double kCrossfadeSeconds = 0.004;  // a cut-off effect fades out under the new one
constexpr size_t kKeptEffects = 8;           // the program has seven
constexpr size_t kKeptSamples = 22050 * 4;   // only short sounds are kept
// The pace at which effects are played into nothing while the sound server is away.
constexpr int kAwayFeedMs = 20;

AudioFormat pcm16(int rate, int channels) {
  AudioFormat f;
  f.setSampleRate(rate);
  f.setChannelCount(channels);
  f.setSampleFormat(AudioFormat::Int16);
  return f;
}

// A soft 880 Hz tone of 120 ms with a quick rise and a gentle decay.
std::vector<qint16> beepTone() {
  const int n = kBeepRate * 12 / 100;
  std::vector<qint16> tone(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kBeepRate;
    const double rise = std::min(1.0, t / 0.005);
    const double fall = 0.5 + 0.5 * std::cos(M_PI * double(i) / n);
    const double wave = std::sin(2 * M_PI * 880 * t) + 0.2 * std::sin(2 * M_PI * 1760 * t);
    tone[size_t(i)] = qint16(std::lround(6000 * rise * fall * wave));
  }
  return tone;
}

qint64 nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// What tells one version of a file from another; empty when there is no such file.
std::string fileStamp(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return {};
  std::string stamp;
  const auto add = [&](const auto& field) {
    stamp.append(reinterpret_cast<const char*>(&field), sizeof field);
  };
  add(st.st_dev);
  add(st.st_ino);
  add(st.st_size);
  add(st.st_mtim);
  add(st.st_ctim);
  return stamp;
}

}  // namespace

AudioSoundPlayer::AudioSoundPlayer(QObject* parent) : QObject(parent) {
  // Answered on the server's own thread: a stream with nothing to play then asks for nothing,
  // where a fill on this thread would be looked for on a timer all the time it is open.
  output_.setFillOnAudioThread(true);
  // Nothing here asks what has been heard, nor listens after each request.
  output_.setTimingReports(false);
  output_.setFedAfterRequests(false);
  quiet_.setSingleShot(true);
  quiet_.setInterval(kQuietCloseMs);
  connect(&quiet_, &QTimer::timeout, this, &AudioSoundPlayer::close);
}

void AudioSoundPlayer::play(const std::string& path) {
  const std::string stamp = fileStamp(path);
  if (stamp.empty()) return;
  auto kept =
      std::find_if(read_.begin(), read_.end(), [&](const Read& r) { return r.path == path; });
  if (kept != read_.end() && kept->stamp == stamp)
    return start(kept->sound.samples, pcm16(kept->sound.rate, kept->sound.channels));
  if (kept != read_.end()) read_.erase(kept);
  // Mono and stereo stay as they are; more channels are mixed down to mono.
  std::string error;
  auto sound = readWaveFile(path, 2, error);
  if (!sound) return;
  if (sound->samples.size() <= kKeptSamples) {
    if (read_.size() >= kKeptEffects) read_.erase(read_.begin());
    read_.push_back({path, stamp, *sound});
  }
  start(std::move(sound->samples), pcm16(sound->rate, sound->channels));
}

void AudioSoundPlayer::beep() {
  static const std::vector<qint16> tone = beepTone();
  start(tone, pcm16(kBeepRate, 1));
}

void AudioSoundPlayer::start(std::vector<qint16> pcm, const AudioFormat& format) {
  quiet_.stop();
  // A stream that stopped taking the effect it was given (the server went away) is opened anew.
  if (output_.isRunning() && !handedAll() && nowMs() - lastAsked_ > kStalledMs) close();
  if (output_.isRunning() && output_.format() == format) {
    {
      std::lock_guard lock(mutex_);
      // Fade what is still playing out under the start of the new sound instead of cutting it.
      const size_t fade = std::min(
          {pcm_.size() - pos_, pcm.size(),
           size_t(kCrossfadeSeconds * format.sampleRate()) * size_t(format.channelCount())});
      for (size_t i = 0; i < fade; ++i) {
        const double g = 1.0 - double(i) / double(fade);
        const int mixed = pcm[i] + int(std::lround(pcm_[pos_ + i] * g));
        pcm[i] = qint16(std::clamp(mixed, -32768, 32767));
      }
      pcm_ = std::move(pcm);
      pos_ = 0;
    }
    lastAsked_ = nowMs();
    output_.feedNow();  // a stream that has run dry asks for nothing by itself
    return;
  }
  close();
  {
    std::lock_guard lock(mutex_);
    pcm_ = std::move(pcm);
    pos_ = 0;
  }
  const int bytes =
      std::max(512, int(kBufferSeconds * format.sampleRate()) * format.bytesPerFrame());
  lastAsked_ = nowMs();
  // No look-up of the outputs first: it would cost a connection of its own for every sound
  // after a quiet spell, and without a server the opening fails just the same.
  const auto fill = [this](char* data, qint64 maxBytes) { return this->fill(data, maxBytes); };
  if (!output_.start(AudioDevice::serverDefault(), format, fill, bytes, kAwayFeedMs)) close();
}

qint64 AudioSoundPlayer::fill(char* data, qint64 maxBytes) {
  lastAsked_ = nowMs();
  // Only the effect itself: after it the stream runs dry and waits for the next one.
  std::lock_guard lock(mutex_);
  const size_t take = std::min(size_t(maxBytes) / sizeof(qint16), pcm_.size() - pos_);
  if (take > 0) std::memcpy(data, pcm_.data() + pos_, take * sizeof(qint16));
  pos_ += take;
  // Closed a few quiet seconds after the effect, so an idle program does not keep the sound
  // server busy.
  if (take > 0 && pos_ == pcm_.size())
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (output_.isRunning() && handedAll()) quiet_.start();
        },
        Qt::QueuedConnection);
  return qint64(take * sizeof(qint16));
}

bool AudioSoundPlayer::handedAll() {
  std::lock_guard lock(mutex_);
  return pos_ == pcm_.size();
}

void AudioSoundPlayer::close() {
  quiet_.stop();
  output_.stop();
  std::lock_guard lock(mutex_);
  pcm_.clear();
  pos_ = 0;
}

}  // namespace tavimo::platform
