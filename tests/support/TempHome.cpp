/*
 * Gives a test its own program folder inside a temporary directory. Paths are taken relative to
 * that folder, and copying or writing creates the parent folders first. The directory vanishes
 * with the object, so whatever uses the folder must be gone by then.
 */
#include "TempHome.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace tavimo::platform;

namespace fs = std::filesystem;

TempHome::TempHome() : folder_(fs::path(dir_.path().toStdString())) {
  if (!dir_.isValid()) throw std::runtime_error("cannot make a temporary folder");
}

std::string TempHome::path(const std::string& relative) const {
  // Joining an empty path would leave a slash at the end.
  return relative.empty() ? folder_.root().string() : (folder_.root() / relative).string();
}

void TempHome::copyFromProgram(const std::string& relative) {
  const fs::path from = fs::path(TAVIMO_BIN_DIR) / relative;
  const fs::path to = folder_.root() / relative;
  fs::create_directories(to.parent_path());
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void TempHome::writeFile(const std::string& relative, const std::string& content) {
  const fs::path to = folder_.root() / relative;
  fs::create_directories(to.parent_path());
  std::ofstream(to, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string.
std::string TempHome::readFile(const std::string& relative) const {
  std::ifstream in(folder_.root() / relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
