// Level text of any bytes: a level that is taken exports to text that imports as the same
// cells, and a collection written from the levels an import takes reads back as the same levels.
#include "FuzzSupport.h"
#include "game/LevelText.h"

using namespace tavimo::game;
using namespace tavimo::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (size > 4096) return 0;  // a board holds 14 x 16 cells; longer texts only cost time

  const LevelFromText level = levelFromText(text);
  FUZZ_CHECK(level.ok == level.error.empty());
  if (level.ok) {
    const std::string exported = levelToText(level.cells);
    const LevelFromText again = levelFromText(exported);
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(levelToText(again.cells) == exported);
  }

  std::vector<TitledCells> taken;
  for (const TextLevel& l : levelsOfCollection(text)) {
    FUZZ_CHECK(l.line >= 1);
    const LevelFromText read = closedLevelFromText(l.text);
    if (read.ok) taken.push_back({l.title, read.cells});
  }
  const std::vector<TextLevel> back = levelsOfCollection(collectionText(taken));
  FUZZ_CHECK(back.size() == taken.size());
  for (size_t i = 0; i < back.size(); ++i) {
    const LevelFromText read = closedLevelFromText(back[i].text);
    FUZZ_CHECK(read.ok);
    FUZZ_CHECK(levelToText(read.cells) == levelToText(taken[i].cells));
  }
  return 0;
}
