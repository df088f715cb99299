/*
 * Reads, writes, solves and generates level files from the command line. runLevelsCommand picks a
 * command by the first word and hands it the whole argument list, which parse reads from the
 * second entry on. Results go to out and complaints to err. The commands share their return codes:
 * 0 for success, 1 when the work failed at least in part, and 2 for wrong usage. Import and export
 * find levels through the program folder, while generate writes to the folder it is given.
 */
#include "Commands.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "Pack.h"
#include "solver/Solver.h"
#include "game/LevelFile.h"
#include "game/LevelText.h"
#include "platform/ProgramFolder.h"

using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::solver;

namespace tavimo::tools {

namespace fs = std::filesystem;

namespace {

const char* const Usage =
    "usage:\n"
    "  levels import COLLECTION.txt [--first N] [--overwrite] [--home DIR]\n"
    "      writes each level of a text collection as BBK/BOX<n>.bbk, numbered from N\n"
    "      (default: one past the highest level there is)\n"
    "  levels export [FILE.bbk ...] [--output FILE.txt] [--home DIR]\n"
    "      writes levels as text (default: every level of the program folder)\n"
    "  levels solve FILE.bbk ... [--pushes-first | --pushes]\n"
    "      the fewest moves and then pushes (--pushes-first: the fewest pushes and then\n"
    "      moves; --pushes: the fewest pushes only, fastest) and the solution in l u r d\n"
    "  levels generate FOLDER [--seed N] [--threads N]\n"
    "      makes the level pack: BOX1.bbk ... BOX100.bbk and levels.txt; the same seed and\n"
    "      number of threads (default 1 and 4, as the shipped pack) make the same pack\n";

// When error is set, parse stopped early and the other fields are incomplete, so callers look at
// error first.
struct Args {
  std::vector<std::string> plain;
  std::map<std::string, std::string> options;  // "--first" -> "3"; flags map to ""
  std::string error;
};

// Accepts both --first 3 and --first=3, and a repeated option keeps its last value. Starting at 1
// skips the command's name: import a.txt --first 3 --overwrite gives plain {a.txt} and the options
// --first "3" and --overwrite "".
Args parse(const std::vector<std::string>& args, const std::vector<std::string>& withValue,
           const std::vector<std::string>& flags) {
  Args a;
  const auto among = [](const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& s = args[i];
    const size_t eq = s.find('=');
    if (s.rfind("--", 0) != 0) {
      a.plain.push_back(s);
    } else if (eq != std::string::npos && among(withValue, s.substr(0, eq))) {
      a.options[s.substr(0, eq)] = s.substr(eq + 1);
    } else if (among(withValue, s) && i + 1 < args.size()) {
      // Whatever follows is taken as the value, even if it starts with two dashes, and ++i keeps
      // it from being read again as an argument.
      a.options[s] = args[++i];
    } else if (among(flags, s)) {
      a.options[s] = "";
    } else {
      // An option that takes a value gets here only as the last argument with nothing after it. A
      // flag written with =, such as --overwrite=1, counts as unknown.
      a.error = among(withValue, s) ? s + " needs a value" : "unknown option " + s;
      return a;
    }
  }
  return a;
}

// Takes digits only, so signs and spaces are refused. The limit of five digits, at most 99999,
// means std::stoi can neither overflow nor throw. Leading zeros are accepted: 012 gives 12.
std::optional<int> number(const std::string& s) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), digit)) return std::nullopt;
  return std::stoi(s);
}

// Binary mode keeps the line ends as they are in the file. An empty file gives an empty text;
// nullopt means it could not be opened.
std::optional<std::string> readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The number of each BOX<n>.bbk among a folder's names, whatever its letter case.
std::vector<int> levelNumbers(const std::vector<std::string>& names) {
  std::vector<int> out;
  for (std::string name : names) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // The shortest match is box1.bbk with 8 characters. Taking off the 3 of "box" and the 4 of
    // ".bbk" leaves the number: box12.bbk has 9 characters, so 2 are read from position 3.
    if (name.size() < 8 || name.rfind("box", 0) != 0 || name.substr(name.size() - 4) != ".bbk") continue;
    if (auto n = number(name.substr(3, name.size() - 7)); n && *n > 0) out.push_back(*n);
  }
  // Import relies on this order to find the highest number at the back, and export to put level 2
  // before level 10.
  std::sort(out.begin(), out.end());
  return out;
}

std::string describe(const TextLevel& l, size_t index) {
  std::string s = "level " + std::to_string(index + 1) + " (line " + std::to_string(l.line);
  if (!l.title.empty()) s += ", \"" + l.title + "\"";
  return s + ")";
}

// Works in three passes: turn every text level into cells, look for name clashes, then write.
// Refused levels are reported and left out, but do not stop the others.
int importCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Args a = parse(args, {"--first", "--home"}, {"--overwrite"});
  if (!a.error.empty() || a.plain.size() != 1) {
    err << (a.error.empty() ? "import needs one collection file" : a.error) << "\n" << Usage;
    return 2;
  }
  const auto text = readText(a.plain[0]);
  if (!text) {
    err << "cannot read " << a.plain[0] << "\n";
    return 1;
  }
  // Reads --home from the arguments itself. It is in parse's list only so that it is not refused
  // as unknown.
  const ProgramFolder folder = ProgramFolder::fromArguments(args);
  const fs::path bbk = folder.resolve("BBK");
  // Stays 1 when --first is not given and the folder has no numbered level yet.
  int first = 1;
  if (a.options.count("--first")) {
    const auto n = number(a.options.at("--first"));
    if (!n || *n < 1) {
      err << "--first needs a level number from 1\n";
      return 2;
    }
    first = *n;
  } else if (const auto have = levelNumbers(folder.names("BBK")); !have.empty()) {
    first = have.back() + 1;
  }

  const auto levels = levelsOfCollection(*text);
  if (levels.empty()) {
    err << "no levels found in " << a.plain[0] << "\n";
    return 1;
  }
  // Check everything before writing anything, so a refused import leaves the folder as it was.
  std::vector<std::pair<const TextLevel*, LevelCells>> good;
  int refused = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelFromText l = closedLevelFromText(levels[i].text);
    if (l.ok) {
      // Points into levels, which must therefore stay unchanged while good is in use.
      good.emplace_back(&levels[i], l.cells);
    } else {
      err << describe(levels[i], i) << " not imported: " << l.error << "\n";
      ++refused;
    }
  }
  if (!a.options.count("--overwrite")) {
    for (size_t k = 0; k < good.size(); ++k) {
      // Numbers follow the position in good, not in the collection, so refused levels leave no
      // gap: with first 10 and the second of three refused, the files are 10 and 11. The write
      // loop must count the same way.
      const std::string name = levelFileName(first + int(k));
      if (folder.exists(name)) {
        err << folder.file(name) << " already exists; choose another --first or add --overwrite\n";
        return 1;
      }
    }
  }
  std::error_code ec;
  // The error code keeps this from throwing and is not looked at; a missing folder shows up as a
  // failed write below.
  fs::create_directories(bbk, ec);
  for (size_t k = 0; k < good.size(); ++k) {
    const std::string path = folder.writable(levelFileName(first + int(k))).string();
    if (const WriteResult w = writeLevelFile(path, good[k].second); !w) {
      err << "cannot write " << path << ": " << w.error << "\n";
      return 1;
    }
    out << "level " << first + int(k);
    if (!good[k].first->title.empty()) out << " \"" << good[k].first->title << "\"";
    out << ": " << path << "\n";
  }
  out << good.size() << " imported, " << refused << " refused\n";
  // One refused level is enough for 1, although the accepted ones have been written.
  return refused ? 1 : 0;
}

// Reads every file before any output, so an unreadable one ends the command with nothing exported.
int exportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Args a = parse(args, {"--output", "--home"}, {});
  if (!a.error.empty()) {
    err << a.error << "\n" << Usage;
    return 2;
  }
  std::vector<std::string> files = a.plain;
  if (files.empty()) {
    const ProgramFolder folder = ProgramFolder::fromArguments(args);
    for (int n : levelNumbers(folder.names("BBK"))) files.push_back(folder.file(levelFileName(n)));
    if (files.empty()) {
      err << "no levels in " << folder.resolve("BBK").string() << "\n";
      return 1;
    }
  }
  std::vector<TitledCells> levels;
  for (const auto& f : files) {
    const LevelRead r = readLevelFile(f);
    // Only these two states stop the export. A level with any other status is exported with the
    // cells that were read, whereas solve insists on Ok.
    if (r.status == LevelReadStatus::Missing) {
      err << "cannot read " << f << "\n";
      return 1;
    }
    if (r.status == LevelReadStatus::WrongLength) {
      err << f << " is not a level file (a level file holds 896 bytes)\n";
      return 1;
    }
    // The title is the file name without folder and ending: BBK/BOX12.bbk becomes BOX12.
    levels.push_back({fs::path(f).stem().string(), r.cells});
  }
  const std::string text = collectionText(levels);
  if (!a.options.count("--output")) {
    out << text;
    return 0;
  }
  if (const WriteResult w = writeFileAtomically(a.options.at("--output"), text); !w) {
    err << "cannot write " << a.options.at("--output") << ": " << w.error << "\n";
    return 1;
  }
  return 0;
}

int solveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Args a = parse(args, {}, {"--pushes-first", "--pushes"});
  if (!a.error.empty() || a.plain.empty()) {
    err << (a.error.empty() ? "solve needs level files" : a.error) << "\n" << Usage;
    return 2;
  }
  SolveOptions options;
  if (a.options.count("--pushes-first")) options.metric = Metric::PushesThenMoves;
  // Comes second, so --pushes wins when both options are given.
  if (a.options.count("--pushes")) options.metric = Metric::Pushes;
  // Remembers a failure while the loop carries on, so one bad or unsolved level does not keep the
  // rest from being tried.
  int status = 0;
  for (const auto& f : a.plain) {
    const LevelRead r = readLevelFile(f);
    if (r.status != LevelReadStatus::Ok) {
      err << f << ": " << (r.status == LevelReadStatus::Missing ? "cannot read" : "not a level file") << "\n";
      status = 1;
      continue;
    }
    // A steady clock, so setting the system time during a long search does not distort the
    // duration.
    const auto start = std::chrono::steady_clock::now();
    const Solution s = solve(r.cells, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out << f << ": ";
    switch (s.status) {
      case Solution::Status::Solved:
        out << s.moveCount << " moves, " << s.pushCount << " pushes, " << s.nodes << " positions, "
            << seconds << " s\n  " << s.moves << "\n";
        break;
      case Solution::Status::Unsolvable: out << "no solution\n"; status = 1; break;
      case Solution::Status::GaveUp: out << "gave up after " << s.nodes << " positions\n"; status = 1; break;
      case Solution::Status::Invalid: out << s.error << "\n"; status = 1; break;
    }
  }
  return status;
}

int generateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Args a = parse(args, {"--seed", "--threads"}, {});
  if (!a.error.empty() || a.plain.size() != 1) {
    err << (a.error.empty() ? "generate needs a folder" : a.error) << "\n" << Usage;
    return 2;
  }
  // The defaults go through the same check as typed values. Seed 0 is allowed, but at least one
  // thread is required.
  const auto seed = number(a.options.count("--seed") ? a.options.at("--seed") : "1");
  const auto threads = number(a.options.count("--threads") ? a.options.at("--threads") : "4");
  if (!seed || !threads || *threads < 1) {
    err << "--seed and --threads take whole numbers\n";
    return 2;
  }
  const auto pack = buildPack(unsigned(*seed), *threads, out);
  if (pack.empty()) {
    err << "no pack made\n";
    return 1;
  }
  const fs::path dir = a.plain[0];
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::vector<LevelInfo> table;
  for (size_t i = 0; i < pack.size(); ++i) {
    // Levels count from 1 while the pack counts from 0. The same number goes into the file name
    // and the table, which keeps levels.txt in step with the files.
    const int level = int(i) + 1;
    const std::string path = (dir / ("BOX" + std::to_string(level) + ".bbk")).string();
    if (const WriteResult w = writeLevelFile(path, pack[i].cells); !w) {
      err << "cannot write " << path << ": " << w.error << "\n";
      return 1;
    }
    table.push_back(infoOf(level, pack[i]));
  }
  // Written last, so a level that cannot be written ends the command before the table is touched.
  if (const WriteResult w = writeFileAtomically((dir / "levels.txt").string(), formatLevelTable(table)); !w) {
    err << "cannot write levels.txt: " << w.error << "\n";
    return 1;
  }
  out << formatLevelTable(table);
  return 0;
}

}  // namespace

int runLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Without arguments the command is empty, matches nothing below and ends in the usage text.
  const std::string command = args.empty() ? "" : args[0];
  if (command == "import") return importCommand(args, out, err);
  if (command == "export") return exportCommand(args, out, err);
  if (command == "solve") return solveCommand(args, out, err);
  if (command == "generate") return generateCommand(args, out, err);
  err << Usage;
  return 2;
}

}  // namespace tavimo::tools
