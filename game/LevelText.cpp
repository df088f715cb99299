/*
 * Translates levels between the text notation and board cells, and splits or joins whole
 * collections. Text coming in passes through rowsOf and then parseLevel, which places the rows on
 * a board, demands exactly one man and flood-fills from him to tell inside from outside.
 * levelsOfCollection only cuts a collection into titled texts, which still have to be parsed one
 * by one. In the other direction collectionText strings together the output of levelToText.
 */
#include "LevelText.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "Board.h"
#include "CellCodes.h"

using namespace tavimo::platform;

namespace tavimo::game {

namespace {

// Blank rows go only at the top and bottom, and spaces only at the right. Inner blank rows and
// leading spaces stay, since they fix where the other cells lie.
std::vector<std::string> rowsOf(std::string_view text) {
  std::vector<std::string> rows;
  std::string cur;
  for (char ch : text) {
    if (ch == '\r') continue;
    if (ch == '\n') {
      rows.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) rows.push_back(cur);
  while (!rows.empty() && rows.back().find_first_not_of(' ') == std::string::npos) rows.pop_back();
  while (!rows.empty() && rows.front().find_first_not_of(' ') == std::string::npos) rows.erase(rows.begin());
  // For an inner blank row the search gives npos, and npos + 1 is 0, so the whole row is emptied.
  for (auto& r : rows) r.erase(r.find_last_not_of(' ') + 1);
  return rows;
}

}  // namespace

namespace {

// closed: the man must not reach the edge of the text, and no box or target may lie outside.
LevelFromText parseLevel(std::string_view text, int top, int left, bool closed) {
  LevelFromText out;
  const auto rows = rowsOf(text);
  size_t width = 0;
  for (const auto& r : rows) width = std::max(width, r.size());
  if (rows.empty()) {
    out.error = "the level is empty";
    return out;
  }
  // This must come before the centring, where an unsigned size is subtracted from the board's
  // size.
  if (rows.size() > size_t(Board::Rows) || width > size_t(Board::Cols)) {
    out.error = "the level is " + std::to_string(width) + " x " + std::to_string(rows.size()) +
                ", larger than the board's 16 x 14";
    return out;
  }
  // In a collection a row without a wall ends the level, so such a level would not come back.
  for (size_t i = 0; closed && i < rows.size(); ++i) {
    if (rows[i].find('#') == std::string::npos) {
      out.error = "row " + std::to_string(i + 1) + " of the level holds no wall, so the level falls apart there";
      return out;
    }
  }
  // 10 rows on a board of 14 start at 1 + 4 / 2 = 3. A width of 9 on 16 columns starts at 1 + 7 /
  // 2 = 4, with the odd spare column on the right.
  if (top == 0) top = 1 + int(Board::Rows - rows.size()) / 2;
  if (left == 0) left = 1 + int(Board::Cols - width) / 2;

  Board b;
  int men = 0, manR = 0, manC = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = 0; j < rows[i].size(); ++j) {
      const int r = top + int(i), c = left + int(j);
      int32_t code = cell::Floor;
      switch (rows[i][j]) {
        case '#': code = cell::Wall; break;
        case '$': code = cell::Box; break;
        case '*': code = cell::BoxOnTarget; break;
        case '.': code = cell::Target; break;
        case '@': code = cell::ManStored; break;
        case '+': code = cell::Target; break;  // the man's cell is marked below
        case ' ': case '-': case '_': code = cell::Floor; break;
        default:
          out.error = std::string("unknown character '") + rows[i][j] + "' in the level";
          return out;
      }
      if (rows[i][j] == '@' || rows[i][j] == '+') {
        ++men;
        manR = r;
        manC = c;
      }
      b.set(r, c, code);
    }
  }
  if (men != 1) {
    out.error = men == 0 ? "the level has no man" : "the level has more than one man";
    return out;
  }
  // Only '+' leaves the man's cell as Target, because '@' stores ManStored there, so this test
  // singles out a man on a target.
  if (b.at(manR, manC) == cell::Target) {
    out.error = "the man stands on a target, which the level file cannot hold";
    return out;
  }

  // Rows differ in length after their trailing blanks are cut, so the right edge is that of the
  // row itself. The row test comes first because it guards the index into rows.
  const auto inText = [&](int r, int c) {
    return r >= top && r < top + int(rows.size()) && c >= left &&
           c - left < int(rows[size_t(r - top)].size());
  };
  // Everything the man cannot reach through non-wall cells is outside. A level whose walls
  // leave a way out of its text is open: the board could not show it as written.
  Board reach;
  std::vector<std::pair<int, int>> stack{{manR, manC}};
  // Cells are marked when they are pushed, so none enters the stack twice. The order of the visits
  // does not matter for what is reached.
  reach.set(manR, manC, 1);
  while (!stack.empty()) {
    auto [r, c] = stack.back();
    stack.pop_back();
    const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : d) {
      const int nr = r + s[0], nc = c + s[1];
      // Tested before walls and marks, so a closed level fails at the first step that leaves its
      // text. The place reported is the cell the man leaves from, counted from 1 within the text.
      if (closed && (!Board::inside(nr, nc) || !inText(nr, nc))) {
        out.error = "the level is open: the man can walk out of its walls at row " +
                    std::to_string(r - top + 1) + ", column " + std::to_string(c - left + 1);
        return out;
      }
      if (!Board::inside(nr, nc) || reach.at(nr, nc) || b.at(nr, nc) == cell::Wall) continue;
      reach.set(nr, nc, 1);
      stack.push_back({nr, nc});
    }
  }
  for (int r = 1; r <= Board::Rows; ++r) {
    for (int c = 1; c <= Board::Cols; ++c) {
      const int32_t v = b.at(r, c);
      // Walls stay even where the man cannot touch them. Other unreached cells, and reached ones
      // beyond the text, become Outside.
      if (inText(r, c) && (reach.at(r, c) || v == cell::Wall)) continue;
      if (closed && (v == cell::Box || v == cell::BoxOnTarget || v == cell::Target)) {
        out.error = std::string(v == cell::Target ? "a target" : "a box") + " at row " +
                    std::to_string(r - top + 1) + ", column " + std::to_string(c - left + 1) +
                    " lies outside the man's walls";
        return out;
      }
      b.set(r, c, cell::Outside);
    }
  }
  out.cells = b.cells();
  out.ok = true;
  return out;
}

}  // namespace

// Open levels pass here: the fill stops at the board's edge, and boxes or targets out of the man's
// reach are dropped without an error.
LevelFromText levelFromText(std::string_view text, int top, int left) {
  return parseLevel(text, top, left, false);
}

LevelFromText closedLevelFromText(std::string_view text) { return parseLevel(text, 0, 0, true); }

std::string levelToText(const LevelCells& cells) {
  Board b;
  b.setCells(cells);
  // The bounds start crossed over, so a board of nothing but Outside cells never enters the row
  // loop and gives an empty text.
  int top = Board::Rows + 1, bottom = 0, left = Board::Cols + 1, right = 0;
  for (int r = 1; r <= Board::Rows; ++r)
    for (int c = 1; c <= Board::Cols; ++c)
      if (b.at(r, c) != cell::Outside) {
        top = std::min(top, r), bottom = std::max(bottom, r);
        left = std::min(left, c), right = std::max(right, c);
      }
  std::string text;
  for (int r = top; r <= bottom; ++r) {
    std::string line;
    for (int c = left; c <= right; ++c) {
      const int32_t v = b.at(r, c);
      // Floor is written as '-', so the blank is left for Outside and for codes without a sign,
      // and cutting trailing blanks loses no floor.
      char ch = ' ';
      if (v == cell::Wall) ch = '#';
      else if (v == cell::Floor) ch = '-';
      else if (v == cell::Box) ch = '$';
      else if (v == cell::BoxOnTarget) ch = '*';
      else if (v == cell::Target) ch = '.';
      else if (cell::isManOnFloor(v)) ch = '@';
      else if (cell::isManOnTarget(v)) ch = '+';
      line += ch;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

namespace {

std::string trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

// The wall sign is required, so a line of digits or dashes is no row. Letters rule a line out:
// "Level #3" is a note, "4#|#@$.#|4#" is a row.
bool isLevelRow(std::string_view line) {
  if (line.find('#') == std::string_view::npos) return false;
  return line.find_first_not_of(" #@+$*.-_|0123456789") == std::string_view::npos;
}

bool startsWithTitle(std::string_view line) {
  const std::string_view key = "title:";
  if (line.size() < key.size()) return false;
  // The cast is needed because tolower is undefined for negative char values, which bytes beyond
  // ASCII can be.
  for (size_t i = 0; i < key.size(); ++i)
    if (char(std::tolower(static_cast<unsigned char>(line[i]))) != key[i]) return false;
  return true;
}

}  // namespace

// Digits gather into a count for the next character: "12#" gives 1, then 12, then twelve walls. No
// count, or a count of 0, puts the character once, and digits at the end of the row yield nothing.
std::string expandRunLength(std::string_view row) {
  std::string out;
  int count = 0;
  for (char ch : row) {
    if (ch >= '0' && ch <= '9') {
      count = std::min(count * 10 + (ch - '0'), 1000);  // no board is anywhere near that wide
      continue;
    }
    const char put = ch == '|' ? '\n' : ch;
    out.append(size_t(count > 0 ? count : 1), put);
    count = 0;
  }
  return out;
}

std::vector<TextLevel> levelsOfCollection(std::string_view text) {
  std::vector<TextLevel> levels;
  std::string pendingTitle;
  // lastHasTitleLine tells whether the latest level already has a "Title:" line. That lets titles
  // stand before the levels or after them: once a level took one from above, the next title waits
  // for the next level.
  bool inLevel = false, lastHasTitleLine = true, pendingIsTitleLine = false;
  int number = 0;
  size_t pos = 0;
  // A level row skips the break at the loop's end; if it is the last line, pos becomes size + 1
  // and this condition ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // A carriage return is not among a row's characters, so isLevelRow would refuse the line with
    // it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (isLevelRow(line)) {
      if (!inLevel) {
        levels.push_back({pendingTitle, {}, number});
        pendingTitle.clear();
        lastHasTitleLine = pendingIsTitleLine;
        pendingIsTitleLine = false;
        inLevel = true;
      }
      levels.back().text += expandRunLength(line) + "\n";
      continue;
    }
    inLevel = false;
    const std::string t = trimmed(line);
    if (!t.empty() && t[0] == ';') {
      // A later comment replaces an earlier one. It does not count as a title line, so a "Title:"
      // below the level still overrides it.
      pendingTitle = trimmed(std::string_view(t).substr(1));
      pendingIsTitleLine = false;
    } else if (startsWithTitle(t)) {
      // A title line names the level above it unless that one already had one.
      const std::string title = trimmed(std::string_view(t).substr(6));
      if (!levels.empty() && !lastHasTitleLine) {
        levels.back().title = title;
        lastHasTitleLine = true;
      } else {
        pendingTitle = title;
        pendingIsTitleLine = true;
      }
    }
    if (end == text.size()) break;
  }
  return levels;
}

std::string collectionText(const std::vector<TitledCells>& levels) {
  std::string out;
  for (const auto& l : levels) {
    if (!l.title.empty()) out += "; " + l.title + "\n";
    // The blank line keeps levels apart: without it levelsOfCollection would join adjoining
    // untitled levels into one.
    out += levelToText(l.cells) + "\n";
  }
  return out;
}

}  // namespace tavimo::game
