#pragma once
// Records what the test environment's null sink plays (its monitor source "ci_capture", set up
// by scripts/with-test-env) so end-to-end tests can tell sound from silence.
#include <QByteArray>
#include <QString>

class AudioCapture {
 public:
  // True when the test runs inside the audio test environment.
  static bool available();

  AudioCapture();   // returns once the recording runs (44.1 kHz, 16-bit, mono)
  ~AudioCapture();

  // Keeps recording (running the event loop) for ms milliseconds; returns all samples so far.
  QByteArray recordFor(int ms);
  // Largest absolute sample value in what was recorded, 0 ... 32767.
  static int peak(const QByteArray& pcm16);
  // Milliseconds from the start of the recording to the first sample above the threshold, or -1.
  static double firstSoundMs(const QByteArray& pcm16, int threshold, int rate = 44100);

 private:
  struct Impl;
  Impl* d;
};
