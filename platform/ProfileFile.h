#pragma once
// An INI ("private profile") file with the classic semantics: sections and keys match without
// regard to case, a missing file, section or key gives the default, a value is cut to 254
// characters, and a write keeps every other line as it was. Writes replace the file atomically.
// A leading UTF-8 byte-order mark is not part of the first line; a write keeps it.
#include <string>

namespace tavimo::platform {

struct WriteResult {
  bool ok = true;
  std::string error;  // why the write failed, for the user; empty when ok
  explicit operator bool() const { return ok; }
};

class ProfileFile {
 public:
  static constexpr int MaxValueLength = 254;

  explicit ProfileFile(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  std::string read(std::string_view section, std::string_view key,
                   std::string_view defaultValue) const;
  // Refused, with nothing written, for names and values a line cannot hold: line breaks, '=' in
  // the key, ']' in the section, empty names.
  WriteResult write(std::string_view section, std::string_view key, std::string_view value) const;

 private:
  std::string path_;
};

// Replaces a file's whole content atomically: a temporary file beside it, flushed to disk,
// then renamed over it. Shared by every writer that must never leave half a file behind.
// A symbolic link is written through: its target is the file replaced.
WriteResult writeFileAtomically(const std::string& path, std::string_view content);

// A file's whole content, or false when it cannot be opened. Plain system calls: a C++ stream
// would set up the library's locale, which stays resident for the rest of the program.
bool readWholeFile(const std::string& path, std::string& content);

}  // namespace tavimo::platform
