// A map name of any bytes: an accepted name is one plain file name, and the path the program
// folder makes of it lies directly inside the level folder.
#include "FuzzSupport.h"
#include "editors/MapName.h"
#include "platform/ProgramFolder.h"

using namespace tavimo::editors;
using namespace tavimo::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  if (!mapNameProblem(name).empty()) return 0;
  FUZZ_CHECK(name.size() <= 255);
  FUZZ_CHECK(name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos);
  FUZZ_CHECK(name != "." && name != "..");
  static const std::filesystem::path levels = [] {
    std::filesystem::create_directories(scratchFolder() / "BBK");
    return scratchFolder() / "BBK";
  }();
  const std::filesystem::path made = ProgramFolder(scratchFolder()).resolve("\\BBK\\" + name);
  FUZZ_CHECK(made.lexically_normal().parent_path() == levels);
  return 0;
}
