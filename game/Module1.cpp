#include "Module1.h"

#include "platform/ProfileFile.h"

using namespace tavimo::platform;

namespace tavimo::game {

std::string ReadIni(const std::string& section, const std::string& key,
                    const std::string& defaultValue, const std::string& file) {
  // A buffer of 255 spaces receives the value and its terminating zero; trailing then
  // leading spaces are cut, then the last remaining character (the zero) is dropped.
  std::string buffer(255, ' ');
  const std::string value = ProfileFile(file).read(section, key, defaultValue);
  buffer.replace(0, value.size() + 1, value + '\0');
  const auto last = buffer.find_last_not_of(' ');
  buffer.erase(last + 1);
  const auto first = buffer.find_first_not_of(' ');
  buffer.erase(0, first);
  buffer.pop_back();
  return buffer;
}

}  // namespace tavimo::game
