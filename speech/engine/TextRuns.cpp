/*
 * Cuts text into runs for two voices in one pass over its code points. Each character is Han,
 * another letter or neutral; only the first two kinds can open a run, and neutral ones lengthen
 * the run before them. The runs therefore cover the whole text without gaps.
 */
#include "TextRuns.h"

namespace tavimo::speech {

namespace {

bool isHan(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) ||   // radicals
         (c >= 0x3000 && c <= 0x303F) ||   // CJK punctuation
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||  // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);
}

// A letter that is not Han decides for the other voice; everything else is neutral.
enum class Kind { Neutral, Han, Other };

// Han has to be tested first, since Han characters are letters to Qt as well.
Kind kindOf(char32_t c) {
  if (isHan(c)) return Kind::Han;
  if (QChar::isLetter(c)) return Kind::Other;
  return Kind::Neutral;
}

}  // namespace

// For example, "12 ab 你好" gives a run of 6 units from 0 that is not Han and a Han run of 2 units
// from 6.
std::vector<TextRun> splitHanRuns(const QString& text, bool markup) {
  std::vector<TextRun> runs;
  const int n = int(text.size());
  int i = 0;
  int pendingStart = 0;  // neutral text before the first decided run
  bool inTag = false;
  while (i < n) {
    const int at = i;
    char32_t c = text.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
      i += 2;
    } else {
      ++i;
    }
    Kind kind = Kind::Neutral;
    if (markup && c == '<') inTag = true;
    // Letters inside a tag stay neutral, so "你<b>好" is one Han run of 5 units.
    if (!inTag) kind = kindOf(c);
    if (markup && c == '>') inTag = false;

    if (kind == Kind::Neutral) {
      if (!runs.empty()) runs.back().length = i - runs.back().start;
      continue;
    }
    const bool han = kind == Kind::Han;
    if (runs.empty()) {
      runs.push_back({pendingStart, i - pendingStart, han});
    } else if (runs.back().han == han) {
      runs.back().length = i - runs.back().start;
    } else {
      runs.push_back({at, i - at, han});
    }
  }
  // Text that decides nothing, such as "123", is one run that is not Han; empty text gives no
  // runs.
  if (runs.empty() && n > 0) runs.push_back({0, n, false});
  return runs;
}

// Entry k is where code point k starts: a letter, a surrogate pair and a letter give 0, 1, 3, 4.
std::vector<int> codePointOffsets(const QString& text) {
  std::vector<int> offsets;
  offsets.reserve(size_t(text.size()) + 1);
  for (int i = 0; i < int(text.size()); ++i) {
    if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()) continue;
    offsets.push_back(i);
  }
  offsets.push_back(int(text.size()));
  return offsets;
}

}  // namespace tavimo::speech
