#pragma once
// What the fuzz targets share: a property check that ends the run with a finding, the input cut
// into parts, and a scratch folder for inputs that must be files.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(cond)                                                                    \
  do {                                                                                      \
    if (!(cond)) {                                                                          \
      std::fprintf(stderr, "property failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);     \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

// The input cut at NUL bytes into at most n parts; the last part keeps the rest, missing ones
// are empty.
inline std::vector<std::string_view> fuzzParts(const uint8_t* data, size_t size, size_t n) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < n) {
    const size_t nul = rest.find('\0');
    if (nul == std::string_view::npos) break;
    parts.push_back(rest.substr(0, nul));
    rest.remove_prefix(nul + 1);
  }
  parts.push_back(rest);
  parts.resize(n);
  return parts;
}

// A folder of this process's own, removed when it ends.
inline const std::filesystem::path& scratchFolder() {
  struct Folder {
    std::filesystem::path path;
    Folder() {
      std::string name = (std::filesystem::temp_directory_path() / "tavimo-fuzz-XXXXXX").string();
      path = ::mkdtemp(name.data()) ? std::filesystem::path(name) : std::filesystem::temp_directory_path();
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder;
  return folder.path;
}

// Writes bytes to a file below the scratch folder (creating folders) and answers its path.
inline std::string scratchFile(const std::string& relative, std::string_view bytes) {
  const std::filesystem::path path = scratchFolder() / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  return path.string();
}
