#include "PushAudioOutput.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <vector>

PushAudioOutput::PushAudioOutput(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &PushAudioOutput::feed);
}

PushAudioOutput::~PushAudioOutput() { stop(); }

namespace {

QtMessageHandler previousHandler = nullptr;

void dropNoServerWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (!text.startsWith(QLatin1String("PulseAudioService:")) && previousHandler)
    previousHandler(type, context, text);
}

// Runs a device look-up with the no-server warning dropped (GUI thread only).
template <typename F>
auto quietly(F lookup) {
  previousHandler = qInstallMessageHandler(dropNoServerWarning);
  auto result = lookup();
  qInstallMessageHandler(previousHandler);
  return result;
}

}  // namespace

QAudioDevice PushAudioOutput::defaultDevice() {
  return quietly([] { return QMediaDevices::defaultAudioOutput(); });
}

QList<QAudioDevice> PushAudioOutput::outputDevices() {
  return quietly([] { return QMediaDevices::audioOutputs(); });
}

bool PushAudioOutput::start(const QAudioDevice& device, const QAudioFormat& format, Fill fill,
                            int bufferBytes, int periodMs) {
  stop();
  error_.clear();
  if (device.isNull()) {
    error_ = tr("no audio output device");
    return false;
  }
  format_ = format;
  fill_ = std::move(fill);
  sink_ = std::make_unique<QAudioSink>(device, format);
  sink_->setBufferSize(bufferBytes);
  sink_->setVolume(volume_);
  io_ = sink_->start();
  if (!io_ || sink_->error() == QAudio::OpenError) {
    error_ = tr("the audio output \"%1\" cannot be opened").arg(device.description());
    io_ = nullptr;
    sink_.reset();
    return false;
  }
  framesWritten_ = 0;
  timer_.start(periodMs);
  feed();
  return true;
}

void PushAudioOutput::stop() {
  timer_.stop();
  if (sink_) {
    sink_->stop();
    // Qt 6.4's PulseAudio sink can still get a stream callback (after an underflow) once
    // stopped; deleted at once, it crashes in that callback. It goes once the stream is gone.
    // Kept as a child, so that whatever is still pending goes with the output itself.
    QAudioSink* old = sink_.release();
    old->setParent(this);
    QTimer::singleShot(250, old, [old] { delete old; });
  }
  io_ = nullptr;
}

qint64 PushAudioOutput::framesPlayed() const {
  if (!sink_ || !format_.isValid()) return framesWritten_;
  const qint64 buffered = (sink_->bufferSize() - sink_->bytesFree()) / format_.bytesPerFrame();
  return std::max<qint64>(0, framesWritten_ - buffered);
}

void PushAudioOutput::setVolume(qreal volume) {
  volume_ = volume;
  if (sink_) sink_->setVolume(volume);
}

void PushAudioOutput::feed() {
  if (!io_ || !fill_) return;
  const int frame = format_.bytesPerFrame();
  const qint64 free = sink_->bytesFree() / frame * frame;
  if (free <= 0) return;
  std::vector<char> buf(static_cast<size_t>(free));
  const qint64 n = fill_(buf.data(), free) / frame * frame;
  if (n > 0) {
    const qint64 written = io_->write(buf.data(), n);
    if (written > 0) framesWritten_ += written / frame;
  }
  emit fed();
}
