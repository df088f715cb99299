#pragma once
// Which soundfont the built-in synthesizer loads: the file named by "SoundFont" in the
// section [piano] of box.ini (relative to the program folder), else the system's General MIDI
// soundfont.
#include <string>

class ProgramFolder;

// The usual places of a General MIDI soundfont, the Debian alternatives link first.
extern const char* const SystemSoundFonts[];

std::string soundFontPath(const ProgramFolder& folder);
