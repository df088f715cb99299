#pragma once
// Mixed Chinese and English text is read in runs: Han runs with the Mandarin voice, the rest
// with the English one. Positions are UTF-16 offsets into the whole text.
#include <QString>
#include <vector>

namespace tavimo::speech {

struct TextRun {
  int start = 0;   // UTF-16 offset
  int length = 0;  // UTF-16 units
  bool han = false;
};

// Splits text into alternating runs. Blanks, digits, punctuation and markup tags belong to the
// run before them (to the first run at the start), so no run is made of them alone.
std::vector<TextRun> splitHanRuns(const QString& text, bool markup);

// UTF-16 offset of every code point of text, plus one entry for the end.
std::vector<int> codePointOffsets(const QString& text);

}  // namespace tavimo::speech
