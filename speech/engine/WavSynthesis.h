#pragma once
// Speaks a text into a complete in-memory WAV file (22050 Hz, 16-bit, mono). Safe to call from
// any thread, the GUI thread included; the work runs in the engine's worker process.
#include <QByteArray>
#include <QString>

namespace tavimo::speech {

struct SynthesizedWav {
  QByteArray wav;
  QString error;  // empty on success
};

// mandarin: Han characters with the Mandarin voice and Latin words with English; otherwise
// English throughout. volume 0 ... 100 scales the samples.
SynthesizedWav synthesizeWav(const QString& text, bool mandarin, int volume);

}  // namespace tavimo::speech
