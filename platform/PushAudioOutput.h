#pragma once
// Plays PCM that a producer hands over on demand, through a push-mode QAudioSink fed from a
// 5 ms precise timer. (Pull mode stalls with small buffers; QSoundEffect cuts sounds short.)
#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QAudioSink;
class QIODevice;

class PushAudioOutput : public QObject {
  Q_OBJECT
 public:
  // Writes at most maxBytes of PCM into data; returns the bytes written (0 = nothing to play now).
  using Fill = std::function<qint64(char* data, qint64 maxBytes)>;

  explicit PushAudioOutput(QObject* parent = nullptr);
  ~PushAudioOutput() override;

  // Opens the device; false, with errorText(), when there is no device or it cannot be opened.
  bool start(const QAudioDevice& device, const QAudioFormat& format, Fill fill,
             int bufferBytes = 4096, int periodMs = 5);
  void stop();
  bool isRunning() const { return io_ != nullptr; }
  QString errorText() const { return error_; }
  QAudioFormat format() const { return format_; }

  // Frames handed to the sink, and frames already played (handed minus still buffered).
  qint64 framesWritten() const { return framesWritten_; }
  qint64 framesPlayed() const;

  void setVolume(qreal volume);

  // The default output, or a null device when the machine has none; and all outputs. Neither
  // prints Qt's warning about a missing sound server: for the program that is only "no device".
  static QAudioDevice defaultDevice();
  static QList<QAudioDevice> outputDevices();

 signals:
  void fed();

 private:
  void feed();

  std::unique_ptr<QAudioSink> sink_;
  QIODevice* io_ = nullptr;
  QTimer timer_;
  Fill fill_;
  QAudioFormat format_;
  QString error_;
  qint64 framesWritten_ = 0;
  qreal volume_ = 1.0;
};
