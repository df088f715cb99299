#include "ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <vector>

#include "FileErrors.h"

namespace tavimo::platform {

namespace {

std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Cut to a number of characters (UTF-8 code points), never inside a character.
std::string cutCharacters(std::string_view s, int maxChars) {
  size_t i = 0;
  int n = 0;
  while (i < s.size() && n < maxChars) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    i = std::min(s.size(), i + len);
    ++n;
  }
  return std::string(s.substr(0, i));
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

struct Lines {
  std::vector<std::string> lines;
  std::string eol = "\n";
  bool byteOrderMark = false;  // some editors put one first; it is kept, never read as text
};

bool readLines(const std::string& path, Lines& out) {
  std::string text;
  if (!readWholeFile(path, text)) return false;
  if (text.starts_with(ByteOrderMark)) {
    out.byteOrderMark = true;
    text.erase(0, ByteOrderMark.size());
  }
  if (text.find("\r\n") != std::string::npos) out.eol = "\r\n";
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.lines.push_back(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return true;
}

// The section name of a "[name]" line, or nothing.
bool sectionOf(const std::string& line, std::string& name) {
  const std::string t = trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  const auto close = t.find(']');
  if (close == std::string::npos) return false;
  name = trim(std::string_view(t).substr(1, close - 1));
  return true;
}

bool keyOf(const std::string& line, std::string& key, std::string& value) {
  const auto eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = trim(std::string_view(line).substr(0, eq));
  value = trim(std::string_view(line).substr(eq + 1));
  return !key.empty() && key[0] != ';';
}

// What a line of the file can hold: a name or value that would make other lines, or be read back
// as something else, is refused rather than written.
bool fitsTheFormat(std::string_view section, std::string_view key, std::string_view value) {
  const auto has = [](std::string_view s, std::string_view chars) {
    return s.find_first_of(chars) != std::string_view::npos;
  };
  const std::string k = trim(key), sec = trim(section);
  if (sec.empty() || k.empty()) return false;
  if (has(section, "\r\n]") || has(key, "\r\n=") || has(value, "\r\n")) return false;
  // Read back as a comment, or as a section header once the line holds a ']'.
  if (k[0] == ';' || (k[0] == '[' && has(value, "]"))) return false;
  return true;
}

// The file a write really replaces: a symbolic link is followed to its target, so the link stays.
std::string targetOf(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p = path;
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p.string();
}

// The temporary file beside the target; its name is cut so that it fits where the target fits.
std::string temporaryNameFor(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  long nameMax = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  if (nameMax <= 0) nameMax = NAME_MAX;
  const size_t keep = std::min(base.size(), size_t(std::max(1L, nameMax - 7)));
  return (slash == std::string::npos ? "" : dir) + base.substr(0, keep) + ".XXXXXX";
}

}  // namespace

std::string ProfileFile::read(std::string_view section, std::string_view key,
                              std::string_view defaultValue) const {
  Lines file;
  if (readLines(path_, file)) {
    bool inSection = false;
    for (const auto& line : file.lines) {
      std::string name, k, v;
      if (sectionOf(line, name)) {
        inSection = equalsNoCase(name, section);
      } else if (inSection && keyOf(line, k, v) && equalsNoCase(k, key)) {
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
          v = v.substr(1, v.size() - 2);
        return cutCharacters(v, MaxValueLength);
      }
    }
  }
  return cutCharacters(trim(defaultValue), MaxValueLength);
}

WriteResult ProfileFile::write(std::string_view section, std::string_view key,
                               std::string_view value) const {
  if (!fitsTheFormat(section, key, value))
    return {false, "设置文件 " + path_ + " 放不下这个名称或值（换行、名称里的“=”或“]”、空的名称）。"};
  Lines file;
  readLines(path_, file);  // a missing file is simply created
  auto& lines = file.lines;
  const std::string entry = std::string(key) + "=" + std::string(value);

  // Find the section, the key inside it, and the last line that belongs to the section.
  long sectionLine = -1, keyLine = -1, lastOfSection = -1;
  for (long i = 0; i < long(lines.size()); ++i) {
    std::string name, k, v;
    if (sectionOf(lines[i], name)) {
      if (sectionLine >= 0) break;
      if (equalsNoCase(name, section)) sectionLine = lastOfSection = i;
    } else if (sectionLine >= 0) {
      if (!trim(lines[i]).empty()) lastOfSection = i;
      if (keyLine < 0 && keyOf(lines[i], k, v) && equalsNoCase(k, key)) keyLine = i;
    }
  }
  if (keyLine >= 0) {
    // The key keeps its spelling in the file; only the value changes.
    const std::string& old = lines[keyLine];
    lines[keyLine] = trim(std::string_view(old).substr(0, old.find('='))) + "=" + std::string(value);
  } else if (sectionLine >= 0) {
    lines.insert(lines.begin() + lastOfSection + 1, entry);
  } else {
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(entry);
  }

  std::string text(file.byteOrderMark ? ByteOrderMark : "");
  for (const auto& l : lines) text += l + file.eol;
  return writeFileAtomically(path_, text);
}

bool readWholeFile(const std::string& path, std::string& content) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  content.clear();
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) content.append(chunk, size_t(n));
    else if (n < 0 && errno == EINTR) continue;
    else break;  // the end, or an error: what was read so far counts, as with a stream
  }
  ::close(fd);
  return true;
}

WriteResult writeFileAtomically(const std::string& linkOrPath, std::string_view content) {
  const std::string path = targetOf(linkOrPath);
  auto fail = [&] { return WriteResult{false, fileErrorText(errno, path)}; };
  std::string tmp = temporaryNameFor(path);
  int fd = mkstemp(tmp.data());
  if (fd < 0) return fail();
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      WriteResult r = fail();
      ::close(fd);
      ::unlink(tmp.c_str());
      return r;
    }
    done += size_t(n);
  }
  if (::fsync(fd) != 0 || ::fchmod(fd, 0644) != 0) {
    WriteResult r = fail();
    ::close(fd);
    ::unlink(tmp.c_str());
    return r;
  }
  ::close(fd);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    WriteResult r = fail();
    ::unlink(tmp.c_str());
    return r;
  }
  return {};
}

}  // namespace tavimo::platform
