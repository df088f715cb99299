/*
 * Reads the [piano] section of box.ini into the options for the built-in synthesizer. A soundfont
 * named there wins without a check that it exists; otherwise the listed system paths are tried in
 * order.
 */
#include "PianoSettings.h"

#include <algorithm>
#include <filesystem>

#include "platform/Numbers.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

using namespace tavimo::platform;

namespace tavimo::piano {

const char* const SystemSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",  "/usr/share/soundfonts/default.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",  "/usr/share/soundfonts/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",    nullptr};

std::string soundFontPath(const ProgramFolder& folder) {
  namespace fs = std::filesystem;
  const std::string named = ProfileFile(folder.file("box.ini")).read("piano", "SoundFont", "");
  if (!named.empty()) {
    const fs::path p(named);
    return p.is_absolute() ? p.string() : folder.file(named);
  }
  std::error_code ec;
  for (const char* const* f = SystemSoundFonts; *f; ++f)
    if (fs::is_regular_file(*f, ec)) return *f;
  // With none of them present the first path is still returned, so the result is never empty.
  return SystemSoundFonts[0];
}

BuiltInSynth::Options synthOptions(const ProgramFolder& folder) {
  BuiltInSynth::Options options;
  options.soundFont = soundFontPath(folder);
  const std::string frames = ProfileFile(folder.file("box.ini")).read("piano", "BufferFrames", "");
  // Text without a leading number keeps the default; 10 is raised to 64 and 20000 lowered to 8192.
  if (num::startsWithNumber(frames))
    options.bufferFrames = std::clamp(int(num::leadingNumber(frames)), 64, 8192);
  return options;
}

}  // namespace tavimo::piano
