#pragma once
// The piano's sign that no MIDI device is open: a short text a child can read, shown next to
// the title while the keys cannot sound, with the reason as its tooltip.
#include <QLabel>

namespace tavimo::piano {

class NoSoundNotice : public QLabel {
  Q_OBJECT
 public:
  explicit NoSoundNotice(QWidget* parent);
  // Shown with the reason, or hidden again (reason empty) once a device is open.
  void setReason(const QString& reason);
};

}  // namespace tavimo::piano
