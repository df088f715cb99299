// A settings file of any bytes and a write of any section, key and value: the write either
// refuses and leaves the file as it was, or the value reads back as from a file holding only it,
// and every other key of the file reads as before.
#include <set>

#include "FuzzSupport.h"
#include "platform/ProfileFile.h"

using namespace tavimo::platform;

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(" \t\r") - b + 1));
}

// Every section and key the file names, as a reader may ask for them.
std::vector<std::pair<std::string, std::string>> namesIn(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> names;
  std::string section;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    const std::string line = trimmed(std::string_view(text).substr(start, nl - start));
    if (line.size() >= 2 && line[0] == '[' && line.find(']') != std::string::npos)
      section = trimmed(std::string_view(line).substr(1, line.find(']') - 1));
    else if (const auto eq = line.find('='); eq != std::string::npos)
      names.emplace_back(section, trimmed(std::string_view(line).substr(0, eq)));
    start = nl + 1;
  }
  return names;
}

}  // namespace

// Parts apart by NUL bytes: section, key, value, then the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzzParts(data, size, 4);
  const std::string section(parts[0]), key(parts[1]), value(parts[2]);
  const std::string path = scratchFile("box.ini", parts[3]);
  const ProfileFile ini(path);

  const auto names = namesIn(std::string(parts[3]));
  std::vector<std::string> before;
  for (const auto& [s, k] : names) before.push_back(ini.read(s, k, "\x01missing"));

  const WriteResult written = ini.write(section, key, value);
  if (!written) {
    FUZZ_CHECK(!written.error.empty());
    FUZZ_CHECK(readFile(path) == parts[3]);
    return 0;
  }
  const ProfileFile alone(scratchFile("alone.ini", ""));
  FUZZ_CHECK(alone.write(section, key, value));
  FUZZ_CHECK(ini.read(section, key, "\x01missing") == alone.read(section, key, "\x01missing"));

  const std::pair<std::string, std::string> changed{lower(trimmed(section)), lower(trimmed(key))};
  for (size_t i = 0; i < names.size(); ++i) {
    if (std::pair{lower(names[i].first), lower(names[i].second)} == changed) continue;
    FUZZ_CHECK(ini.read(names[i].first, names[i].second, "\x01missing") == before[i]);
  }
  return 0;
}
