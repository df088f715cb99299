#include "ProgramFolder.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::vector<std::string> components(std::string_view path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

}  // namespace

std::string homeArgument(const std::vector<std::string>& args) {
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--home" && i + 1 < args.size()) return args[i + 1];
    if (args[i].rfind("--home=", 0) == 0) return args[i].substr(7);
  }
  return {};
}

fs::path ProgramFolder::executableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

ProgramFolder ProgramFolder::fromArguments(const std::vector<std::string>& args) {
  std::string home = homeArgument(args);
  if (home.empty()) {
    if (const char* env = std::getenv("TAVIMO_HOME"); env && *env) home = env;
  }
  if (home.empty()) return ProgramFolder(executableFolder());
  std::error_code ec;
  const fs::path abs = fs::absolute(home, ec);
  return ProgramFolder(ec ? fs::path(home) : abs);
}

fs::path ProgramFolder::resolve(std::string_view relative) const {
  fs::path p = root_;
  bool matching = true;
  for (const auto& part : components(relative)) {
    if (matching) {
      std::error_code ec;
      if (fs::exists(p / part, ec)) {
        p /= part;
        continue;
      }
      bool found = false;
      for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (sameNoCase(name, part)) {
          p /= name;
          found = true;
          break;
        }
      }
      if (found) continue;
      matching = false;
    }
    p /= part;
  }
  return p;
}

bool ProgramFolder::exists(std::string_view relative) const {
  std::error_code ec;
  return fs::exists(resolve(relative), ec);
}
