#pragma once
// Small building blocks of additive synthesis: partials with their own decay, pitch glides,
// filtered noise and envelopes, all mixed into one mono buffer of floats.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tavimo::tools {

namespace synth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline Buffer silence(double seconds) { return Buffer(size_t(seconds * kRate + 0.5), 0.0f); }
inline double timeOf(size_t i) { return double(i) / kRate; }

// A sine partial starting at `start` s whose frequency glides exponentially from f0 to f1 over
// `glide` s, with a linear attack and an exponential decay of time constant tau.
struct Partial {
  double f0 = 440, f1 = 440, glide = 0;
  double amp = 0.3, start = 0, attack = 0.002, tau = 0.05;
  double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
};

inline void add(Buffer& out, const Partial& p) {
  double phase = 0;
  const size_t first = size_t(p.start * kRate);
  for (size_t i = first; i < out.size(); ++i) {
    const double t = timeOf(i - first);
    double f = p.glide <= 0 ? p.f0 : t < p.glide ? p.f0 * std::pow(p.f1 / p.f0, t / p.glide) : p.f1;
    if (p.vibratoHz > 0) f *= 1 + p.vibratoDepth * std::sin(2 * kPi * p.vibratoHz * t);
    phase += 2 * kPi * f / kRate;
    const double env = (t < p.attack ? t / p.attack : 1.0) * std::exp(-t / p.tau);
    out[i] += float(p.amp * env * std::sin(phase));
  }
}

// Reproducible white noise (the generator must give the same files on every run).
class Noise {
 public:
  float next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return float(int32_t(state_ >> 32)) / 2147483648.0f;
  }

 private:
  uint64_t state_ = 0x5eed;
};

// State-variable band-pass filter whose centre may move from sample to sample.
class BandPass {
 public:
  explicit BandPass(double q) : damp_(1.0 / q) {}
  float step(float in, double centreHz) {
    const double f = 2 * std::sin(kPi * std::min(centreHz, kRate / 6.0) / kRate);
    low_ += f * band_;
    const double high = in - low_ - damp_ * band_;
    band_ += f * high;
    return float(band_);
  }

 private:
  double damp_, low_ = 0, band_ = 0;
};

// One-pole low-pass, to take the hiss off noise.
class LowPass {
 public:
  explicit LowPass(double cutoffHz) : a_(1 - std::exp(-2 * kPi * cutoffHz / kRate)) {}
  float step(float in) { return float(y_ += a_ * (in - y_)); }

 private:
  double a_, y_ = 0;
};

// Smooth rise-and-fall envelope: a raised-cosine attack of `rise` s, then a raised-cosine
// release of `fall` s, zero outside [start, start + rise + fall].
inline double swell(double t, double start, double rise, double fall) {
  t -= start;
  if (t <= 0 || t >= rise + fall) return 0;
  if (t < rise) return 0.5 - 0.5 * std::cos(kPi * t / rise);
  return 0.5 + 0.5 * std::cos(kPi * (t - rise) / fall);
}

// Fades the last `seconds` to zero so no sound ends with a click.
inline void fadeOut(Buffer& b, double seconds) {
  const size_t n = std::min(b.size(), size_t(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    const double g = 0.5 - 0.5 * std::cos(kPi * double(i) / double(n));
    b[b.size() - 1 - i] *= float(g);
  }
}

// Scales the buffer so that its loudest sample is `peak` (of full scale).
inline void normalize(Buffer& b, double peak) {
  float m = 0;
  for (float s : b) m = std::max(m, std::abs(s));
  if (m > 0)
    for (float& s : b) s = float(s * peak / m);
}

}  // namespace synth

}  // namespace tavimo::tools
