#pragma once
// The piano's settings, in the section [piano] of box.ini:
//   SoundFont=    the soundfont the built-in synthesizer loads (relative to the program folder);
//                 empty or missing: the system's General MIDI soundfont
//   BufferFrames= audio the synthesizer renders ahead of what is heard (64 ... 8192, default
//                 128 = 2.9 ms); it grows by itself, up to 2048, on a machine too busy for it
#include "BuiltInSynth.h"

namespace tavimo::platform { class ProgramFolder; }

namespace tavimo::piano {

// The usual places of a General MIDI soundfont, the Debian alternatives link first.
extern const char* const SystemSoundFonts[];

std::string soundFontPath(const platform::ProgramFolder& folder);
BuiltInSynth::Options synthOptions(const platform::ProgramFolder& folder);

}  // namespace tavimo::piano
