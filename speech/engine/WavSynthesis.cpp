/*
 * Speaks a text into memory and wraps the samples in a 44-byte WAV header. synthesizeWav hands the
 * engine a Collector, waits for the end, then scales the samples and passes them to riffWav.
 * Because the call waits, the Collector can live on the stack.
 */
#include "WavSynthesis.h"

#include <QtEndian>
#include <algorithm>
#include <vector>

#include "EspeakEngine.h"
#include "VoiceCatalogue.h"

namespace tavimo::speech {

namespace {

class Collector : public SynthSink {
 public:
  // True lets the engine go on; this sink never stops it early.
  bool audio(const short* samples, int count) override {
    pcm.insert(pcm.end(), samples, samples + count);
    return true;
  }
  bool event(const EngineEvent&) override { return true; }
  void finished(const QString& e) override { error = e; }

  std::vector<short> pcm;
  QString error;
};

void put32(QByteArray& b, quint32 v) {
  char c[4];
  qToLittleEndian(v, c);
  b.append(c, 4);
}
void put16(QByteArray& b, quint16 v) {
  char c[2];
  qToLittleEndian(v, c);
  b.append(c, 2);
}

QByteArray riffWav(const std::vector<short>& pcm, int rate) {
  const quint32 dataBytes = quint32(pcm.size() * 2);
  QByteArray b;
  b.reserve(int(44 + dataBytes));
  b.append("RIFF");
  // Counts everything after the first 8 bytes. One second at 22050 has 44100 data bytes, so this
  // is 44136 in a file of 44144.
  put32(b, 36 + dataBytes);
  b.append("WAVEfmt ");
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);  // mono
  put32(b, quint32(rate));
  // Bytes per second: one channel of 2 bytes a sample.
  put32(b, quint32(rate * 2));
  put16(b, 2);
  put16(b, 16);
  b.append("data");
  put32(b, dataBytes);
  for (short s : pcm) put16(b, quint16(s));
  return b;
}

}  // namespace

SynthesizedWav synthesizeWav(const QString& text, bool mandarin, int volume) {
  SynthRequest request;
  request.text = text;
  request.voice = mandarin ? mixedMandarinVoice() : englishVoice();
  Collector collector;
  EspeakEngine::instance().synthesizeAndWait(request, collector);
  if (!collector.error.isEmpty()) return {{}, collector.error};

  const double gain = std::clamp(volume, 0, 100) / 100.0;
  // The gain is at most 1, so the result fits a short without clamping.
  for (short& s : collector.pcm) s = short(std::lround(s * gain));
  return {riffWav(collector.pcm, EspeakEngine::SampleRate), {}};
}

}  // namespace tavimo::speech
