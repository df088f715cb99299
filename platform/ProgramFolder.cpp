/*
 * Chooses the folder or pair of folders that holds the data, and maps the program's relative paths
 * onto real entries in them. locate picks the layers from the command line, the environment and
 * the executable's place; after that resolve, writable and names all walk a layer through
 * resolveIn, which does the matching without regard to case. An empty shipped_ means a single
 * folder, and the two-layer steps are then skipped. The object holds only the two paths, so each
 * call looks at the disk afresh.
 */
#include "ProgramFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "FileErrors.h"

namespace tavimo::platform {

namespace fs = std::filesystem;

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// Empty pieces are dropped, so leading, doubled and trailing separators do not count:
// "\BBK\BOX12.bbk" gives "BBK" and "BOX12.bbk".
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

// The entry below one layer; found tells whether every component exists there.
fs::path resolveIn(const fs::path& root, std::string_view relative, bool& found) {
  fs::path p = root;
  std::error_code ec;
  found = fs::is_directory(root, ec);
  for (const auto& part : components(relative)) {
    if (found) {
      // The exact spelling is tried first; it saves reading the directory and wins when two
      // entries differ only in case.
      if (fs::exists(p / part, ec)) {
        p /= part;
        continue;
      }
      bool match = false;
      for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (sameNoCase(name, part)) {
          p /= name;
          match = true;
          break;
        }
      }
      if (match) continue;
      // From here on nothing is looked up: the remaining components are appended as given, so the
      // caller still gets a path it could create.
      found = false;
    }
    p /= part;
  }
  return p;
}

bool holdsLevels(const fs::path& folder) {
  bool found = false;
  std::error_code ec;
  return fs::is_directory(resolveIn(folder, "BBK", found), ec) && found;
}

std::string childFolderFromEnvironment() {
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return (fs::path(xdg) / "tavimo").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : "/") / ".local/share/tavimo").string();
}

}  // namespace

std::string homeArgument(const std::vector<std::string>& args) {
  for (size_t i = 1; i < args.size(); ++i) {
    // The first match wins. A "--home" that ends the command line has no value and is passed over.
    if (args[i] == "--home" && i + 1 < args.size()) return args[i + 1];
    if (args[i].rfind("--home=", 0) == 0) return args[i].substr(7);
  }
  return {};
}

ProgramFolder::ProgramFolder(fs::path root, fs::path shipped) : root_(std::move(root)) {
  std::error_code ec;
  // When both paths name the same directory, shipped_ stays empty and the object acts as a single
  // folder. If the comparison fails, for instance because root does not exist yet, the two count
  // as different. root_ is compared because root has already been moved from.
  if (!fs::equivalent(root_, shipped, ec)) shipped_ = std::move(shipped);
}

fs::path ProgramFolder::executableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

ProgramFolder ProgramFolder::locate(const fs::path& exeFolder, const std::vector<std::string>& args) {
  std::error_code ec;
  const fs::path share = exeFolder.parent_path() / "share" / "tavimo";
  // Levels beside the executable decide for a portable copy even when a share folder exists too.
  // For /usr/bin the share folder is /usr/share/tavimo.
  const bool installed = !holdsLevels(exeFolder) && fs::is_directory(share, ec);
  std::string home = homeArgument(args);
  if (home.empty()) {
    if (const char* env = std::getenv("TAVIMO_HOME"); env && *env) home = env;
  }
  if (home.empty()) {
    if (!installed) return ProgramFolder(exeFolder);
    home = childFolderFromEnvironment();
  }
  const fs::path abs = fs::absolute(home, ec);
  // A portable copy started with another home keeps its own folder as the shipped layer, so its
  // levels are still found.
  return ProgramFolder(ec ? fs::path(home) : abs, installed ? share : exeFolder);
}

ProgramFolder ProgramFolder::fromArguments(const std::vector<std::string>& args) {
  return locate(executableFolder(), args);
}

fs::path ProgramFolder::resolve(std::string_view relative) const {
  bool found = false;
  const fs::path mine = resolveIn(root_, relative, found);
  if (found || shipped_.empty()) return mine;
  const fs::path theirs = resolveIn(shipped_, relative, found);
  // A path found in neither layer comes back as the one in root_.
  return found ? theirs : mine;
}

bool ProgramFolder::exists(std::string_view relative) const {
  std::error_code ec;
  return fs::exists(resolve(relative), ec);
}

fs::path ProgramFolder::writable(std::string_view relative) const {
  if (shipped_.empty()) return resolve(relative);
  bool mineFound = false, theirsFound = false;
  std::error_code ec;
  // A folder of the shipped data is one of the child's too; any other missing folder stays missing.
  const std::vector<std::string> parts = components(relative);
  std::string parent;
  // For "box.ini" the parent is empty and resolves to root_ itself, so a missing root_ is created
  // here as well.
  for (size_t i = 0; i + 1 < parts.size(); ++i) parent += parts[i] + '/';
  const fs::path mineParent = resolveIn(root_, parent, mineFound);
  if (!mineFound && fs::is_directory(resolveIn(shipped_, parent, theirsFound), ec) && theirsFound)
    fs::create_directories(mineParent, ec);
  // This must follow the creation of the parent, because copy_file does not make folders.
  const fs::path mine = resolveIn(root_, relative, mineFound);
  if (!mineFound) {
    const fs::path theirs = resolveIn(shipped_, relative, theirsFound);
    if (theirsFound && fs::is_regular_file(theirs, ec)) fs::copy_file(theirs, mine, ec);
  }
  return mine;
}

std::vector<std::string> ProgramFolder::names(std::string_view relativeFolder) const {
  std::vector<std::string> out;
  // root_ comes first because the first spelling seen is the one kept.
  for (const fs::path& layer : {root_, shipped_}) {
    if (layer.empty()) continue;
    bool found = false;
    const fs::path dir = resolveIn(layer, relativeFolder, found);
    if (!found) continue;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (std::none_of(out.begin(), out.end(), [&](const std::string& n) { return sameNoCase(n, name); }))
        out.push_back(name);
    }
  }
  return out;
}

std::string ProgramFolder::create() const {
  std::error_code ec;
  fs::create_directories(root_, ec);
  if (!ec && !fs::is_directory(root_, ec)) return fileErrorReason(ENOTDIR);
  return ec ? fileErrorReason(ec.value()) : std::string();
}

}  // namespace tavimo::platform
