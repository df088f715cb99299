#pragma once
// A sound output of the sound server: its name there, the text a user sees, and whether it is
// the server's default. A null device stands for "no output".
#include <QByteArray>
#include <QList>
#include <QString>

namespace tavimo::platform {

class AudioDevice {
 public:
  AudioDevice() = default;
  AudioDevice(QByteArray id, QString description, bool isDefault)
      : id_(std::move(id)), description_(std::move(description)), isDefault_(isDefault) {}

  // Whatever the server's default output is when a stream opens, without asking the server
  // first: for a player to which a missing server and a failed opening are the same.
  static AudioDevice serverDefault() { return AudioDevice("@DEFAULT_SINK@", QStringLiteral("default"), true); }

  bool isNull() const { return id_.isEmpty(); }
  QByteArray id() const { return id_; }
  QString description() const { return description_; }
  bool isDefault() const { return isDefault_; }

 private:
  QByteArray id_;
  QString description_;
  bool isDefault_ = false;
};

// The server's outputs, its default marked; empty when there is no server (nothing is printed).
QList<AudioDevice> pulseOutputs();

}  // namespace tavimo::platform
