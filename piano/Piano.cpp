/*
 * Plays keys through MidiOut: a strike first releases the last key, and LastKey together with
 * MouseReleased decides whether a repeated strike counts. Changes of the sounding key reach the
 * listener through setSounding.
 */
#include "Piano.h"

#include "MidiOut.h"
#include "platform/Numbers.h"

using namespace tavimo::platform;

namespace tavimo::piano {

void Piano::PlayKey(int key) {
  if (key == LastKey && MouseReleased == num::False) return;
  midi_.NoteOff(0, int16_t(BaseNote + LastKey));
  midi_.NoteOn(0, int16_t(BaseNote + key), Volume);
  LastKey = int16_t(key);
  MouseReleased = num::False;
  setSounding(key);
}

void Piano::SilenceAll() {
  for (int i = 0; i < KeyCount; ++i) midi_.NoteOff(0, int16_t(BaseNote + i));
  setSounding(-1);
}

void Piano::setSounding(int key) {
  if (key == sounding_) return;
  sounding_ = key;
  if (soundingChanged_) soundingChanged_(key);
}

bool Piano::isBlack(int key) {
  // The second modulo brings negative keys into 0 ... 11: -1 becomes 11, a white key.
  switch (((key % 12) + 12) % 12) {
    case 1: case 3: case 6: case 8: case 10: return true;
    default: return false;
  }
}

std::string Piano::NoteName(int pitchClass) {
  static const char* const names[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                      "F#", "G",  "G#", "A",  "A#", "B"};
  if (pitchClass < 0 || pitchClass > 11) return {};
  return names[pitchClass];
}

}  // namespace tavimo::piano
