#pragma once
// The program's folder: where box.ini, BBK\, sound\ and the other data live. It is the
// executable's folder unless "--home DIR" or TAVIMO_HOME names another one.
// Paths are written as the program's parts spell them ("\BBK\BOX12.bbk"); an existing entry is
// found whatever the letter case of each component, because the parts spell names differently.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class ProgramFolder {
 public:
  explicit ProgramFolder(std::filesystem::path root) : root_(std::move(root)) {}

  // "--home DIR" wins over TAVIMO_HOME, which wins over the executable's folder.
  static ProgramFolder fromArguments(const std::vector<std::string>& args);
  static std::filesystem::path executableFolder();

  const std::filesystem::path& root() const { return root_; }

  // The file for a path relative to the program folder; "\" and "/" both separate components.
  // Each component that exists in another letter case resolves to that entry; the first
  // component that does not exist, and all after it, keep the case given.
  std::filesystem::path resolve(std::string_view relative) const;
  std::string file(std::string_view relative) const { return resolve(relative).string(); }
  bool exists(std::string_view relative) const;

 private:
  std::filesystem::path root_;
};

// The value of "--home DIR" / "--home=DIR" in a command line, or empty.
std::string homeArgument(const std::vector<std::string>& args);
