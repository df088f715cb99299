#pragma once
// The piano's text files: read whole, one entry per line (CR LF or LF), UTF-8, or GB18030 when
// the file is not valid UTF-8. A final line ending does not start another line.
#include <optional>
#include <string>
#include <vector>

namespace tavimo::piano {

// The lines as UTF-8, or nothing when the file cannot be read.
std::optional<std::vector<std::string>> readTextLines(const std::string& path);

}  // namespace tavimo::piano
