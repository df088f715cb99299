#pragma once
// The map name typed into the map editor becomes a path, so only a plain file name inside the
// level folder is accepted: no folder separators, no "." or "..", no characters the level
// files' home platform forbids in names (wildcards among them), no control characters.
#include <string>

namespace tavimo::editors {

// An empty text when the name is acceptable, otherwise the message that tells the user why not.
std::string mapNameProblem(const std::string& name);

}  // namespace tavimo::editors
