#include "Effects.h"

namespace tavimo::tools {

namespace effects {
using namespace synth;

Buffer step() {
  Buffer b = silence(0.075);
  // Inharmonic modes of a small wooden block; the higher ones die away first.
  add(b, {.f0 = 620, .amp = 0.50, .attack = 0.0015, .tau = 0.018});
  add(b, {.f0 = 1390, .amp = 0.25, .attack = 0.0015, .tau = 0.010});
  add(b, {.f0 = 2410, .amp = 0.10, .attack = 0.001, .tau = 0.006});
  // A breath of soft noise for the contact.
  Noise n;
  BandPass bp(1.5);
  for (size_t i = 0; i < b.size(); ++i)
    b[i] += float(0.25 * std::exp(-timeOf(i) / 0.004) * bp.step(n.next(), 1800));
  fadeOut(b, 0.015);
  normalize(b, 0.32);
  return b;
}

Buffer push() {
  Buffer b = silence(0.17);
  // The scrape: band-passed noise that swells and sinks while its colour drops.
  Noise n;
  BandPass bp(3);
  LowPass soft(2500);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double env = swell(t, 0, 0.04, 0.09);
    const double rough = 0.75 + 0.25 * std::sin(2 * kPi * 37 * t);
    b[i] += float(0.9 * env * rough * bp.step(soft.step(n.next()), 700 - 1800 * t));
  }
  // The thump as the box settles: a low tone falling a little, with two harmonics.
  for (double h : {1.0, 2.0, 3.0})
    add(b, {.f0 = 150 * h,
            .f1 = 105 * h,
            .glide = 0.06,
            .amp = 0.45 / (h * h),
            .start = 0.05,
            .attack = 0.004,
            .tau = 0.045 / h});
  fadeOut(b, 0.03);
  normalize(b, 0.40);
  return b;
}

Buffer refuse() {
  Buffer b = silence(0.16);
  // Round and low, with only two soft harmonics and a slight sag in pitch.
  add(b, {.f0 = 262, .f1 = 233, .glide = 0.12, .amp = 0.6, .attack = 0.012, .tau = 0.07});
  add(b, {.f0 = 524, .f1 = 466, .glide = 0.12, .amp = 0.15, .attack = 0.012, .tau = 0.05});
  add(b, {.f0 = 786, .f1 = 699, .glide = 0.12, .amp = 0.05, .attack = 0.012, .tau = 0.035});
  fadeOut(b, 0.04);
  normalize(b, 0.36);
  return b;
}

// One mallet note: fundamental, octave and twelfth, the overtones fading faster.
static void bell(Buffer& b, double f, double start, double amp, double tau) {
  add(b, {.f0 = f,
          .amp = amp,
          .start = start,
          .attack = 0.004,
          .tau = tau,
          .vibratoHz = 5.5,
          .vibratoDepth = 0.002});
  add(b, {.f0 = 2 * f, .amp = amp * 0.35, .start = start, .attack = 0.003, .tau = tau * 0.45});
  add(b, {.f0 = 3 * f, .amp = amp * 0.12, .start = start, .attack = 0.002, .tau = tau * 0.25});
}

Buffer solved() {
  Buffer b = silence(1.35);
  // C major rising: C5 E5 G5, then C6 held over a soft chord.
  const double c5 = 523.25, e5 = 659.26, g5 = 783.99, c6 = 1046.5;
  bell(b, c5, 0.00, 0.35, 0.18);
  bell(b, e5, 0.11, 0.35, 0.18);
  bell(b, g5, 0.22, 0.35, 0.18);
  bell(b, c6, 0.33, 0.45, 0.40);
  bell(b, c5, 0.33, 0.18, 0.45);
  bell(b, e5, 0.33, 0.15, 0.45);
  bell(b, g5, 0.33, 0.15, 0.45);
  // A little sparkle on top of the last note.
  bell(b, 2 * g5, 0.45, 0.06, 0.20);
  bell(b, 2 * c6, 0.55, 0.05, 0.20);
  fadeOut(b, 0.25);
  normalize(b, 0.42);
  return b;
}

Buffer click() {
  Buffer b = silence(0.03);
  add(b, {.f0 = 2900, .amp = 0.5, .attack = 0.0005, .tau = 0.004});
  add(b, {.f0 = 4700, .amp = 0.25, .attack = 0.0005, .tau = 0.0025});
  fadeOut(b, 0.01);
  normalize(b, 0.22);
  return b;
}

Buffer undo() {
  // A glide down an octave, shaped so it starts and ends softly.
  const double len = 0.15;
  Buffer b = silence(0.19);
  add(b, {.f0 = 880, .f1 = 440, .glide = len, .amp = 0.5, .attack = 0.006, .tau = 10});
  add(b, {.f0 = 1760, .f1 = 880, .glide = len, .amp = 0.12, .attack = 0.006, .tau = 10});
  for (size_t i = 0; i < b.size(); ++i) b[i] *= float(swell(timeOf(i), 0, 0.02, 0.17));
  normalize(b, 0.33);
  return b;
}

Buffer restart() {
  Buffer b = silence(0.32);
  Noise n;
  BandPass bp(4);
  Buffer tone = silence(0.32);
  add(tone, {.f0 = 330, .f1 = 990, .glide = 0.26, .amp = 0.3, .attack = 0.01, .tau = 10});
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    // The air rushes up from low to high while the tone rises beneath it.
    const double centre = 400 * std::pow(3500.0 / 400.0, t / 0.3);
    const double env = swell(t, 0, 0.2, 0.12);
    b[i] = float(env * (1.1 * bp.step(n.next(), centre) + tone[i]));
  }
  normalize(b, 0.34);
  return b;
}

std::vector<std::pair<std::string, Buffer>> all() {
  return {{"move.wav", step()},    {"pushbox.wav", push()}, {"nomove.wav", refuse()},
          {"over.wav", solved()},  {"click.wav", click()},  {"backbox.wav", undo()},
          {"retry.wav", restart()}};
}

}  // namespace effects

}  // namespace tavimo::tools
