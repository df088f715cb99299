#pragma once
// The settings reader every part of the puzzle uses on box.ini.
#include <string>

namespace tavimo::game {

std::string ReadIni(const std::string& section, const std::string& key,
                    const std::string& defaultValue, const std::string& file);

}  // namespace tavimo::game
