#pragma once
// The keyboard's rules: 65 keys from BaseNote up, struck through MidiOut on channel 0. A key
// already sounding is not struck again while the button stays down.
#include <cstdint>
#include <functional>
#include <string>

namespace tavimo::piano {

class MidiOut;

class Piano {
 public:
  static constexpr int KeyCount = 65;

  explicit Piano(MidiOut& midi) : midi_(midi) {}

  void PlayKey(int key);
  void SilenceAll();

  // The key sounding since the last PlayKey, or -1 after SilenceAll; told on every change.
  int soundingKey() const { return sounding_; }
  void setSoundingChanged(std::function<void(int key)> f) { soundingChanged_ = std::move(f); }

  int16_t BaseNote = 0;
  int16_t Volume = 0;
  int16_t MouseReleased = 0;
  int16_t LastKey = 0;

  // Key i is black when i mod 12 is 1, 3, 6, 8 or 10.
  static bool isBlack(int key);
  // "C" ... "B" for pitch classes 0 ... 11, empty otherwise.
  static std::string NoteName(int pitchClass);

 private:
  void setSounding(int key);

  MidiOut& midi_;
  int sounding_ = -1;
  std::function<void(int)> soundingChanged_;
};

}  // namespace tavimo::piano
