#pragma once
// The program's folder: where box.ini, BBK\, sound\ and the other data live.
// Paths are written as the program's parts spell them ("\BBK\BOX12.bbk"); an existing entry is
// found whatever the letter case of each component, because the parts spell names differently.
//
// It is one folder (a portable copy: the executable's folder holds the data) or two layers: the
// child's own writable folder on top of read-only shipped data. Reads look in the child's folder
// first, then in the shipped data; every write goes to the child's folder.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavimo::platform {

class ProgramFolder {
 public:
  explicit ProgramFolder(std::filesystem::path root) : root_(std::move(root)) {}
  ProgramFolder(std::filesystem::path root, std::filesystem::path shipped);

  // For a program started from exeFolder: portable when that folder holds the levels, installed
  // when it is PREFIX/bin beside PREFIX/share/tavimo. "--home DIR" wins over TAVIMO_HOME, which
  // wins over the executable's folder (portable) or $XDG_DATA_HOME/tavimo (installed).
  static ProgramFolder locate(const std::filesystem::path& exeFolder, const std::vector<std::string>& args);
  static ProgramFolder fromArguments(const std::vector<std::string>& args);
  static std::filesystem::path executableFolder();

  // The child's folder: every write goes here.
  const std::filesystem::path& root() const { return root_; }
  // The read-only shipped data under root(), or empty for a single folder.
  const std::filesystem::path& shipped() const { return shipped_; }

  // The file to read for a path relative to the program folder; "\" and "/" both separate
  // components. Each component that exists in another letter case resolves to that entry; the
  // first component that exists in neither layer, and all after it, keep the case given, in root().
  std::filesystem::path resolve(std::string_view relative) const;
  std::string file(std::string_view relative) const { return resolve(relative).string(); }
  bool exists(std::string_view relative) const;

  // The file to write in root(). A folder the shipped data has is created there, and a file only
  // the shipped data has is copied up first, so that a change to part of it keeps the rest.
  std::filesystem::path writable(std::string_view relative) const;

  // The names in a folder of both layers, each once whatever its letter case (root()'s spelling first).
  std::vector<std::string> names(std::string_view relativeFolder) const;

  // Creates root() when it is missing: empty, or the system's reason why it cannot be.
  std::string create() const;

 private:
  std::filesystem::path root_;
  std::filesystem::path shipped_;
};

// The value of "--home DIR" / "--home=DIR" in a command line, or empty.
std::string homeArgument(const std::vector<std::string>& args);

}  // namespace tavimo::platform
