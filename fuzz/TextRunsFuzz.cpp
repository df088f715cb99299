// Text of any UTF-16 units (lone surrogates included): the runs cover the text without gaps,
// alternate between the voices and never cut a character in two; the code point offsets map
// every character to its first unit; decoded files are UTF-8 whenever the bytes are.
#include <QList>
#include <QString>

#include "FuzzSupport.h"
#include "speech/engine/TextDecoding.h"
#include "speech/engine/TextRuns.h"

using namespace tavimo::speech;

namespace {

bool splitsAPair(const QString& text, int at) {
  return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate();
}

}  // namespace

// The first byte chooses markup; the rest are UTF-16 units, low byte first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool markup = data[0] & 1;
  QString text;
  for (size_t i = 1; i + 1 < size; i += 2) text.append(QChar(char16_t(data[i] | data[i + 1] << 8)));
  const int n = int(text.size());

  const std::vector<TextRun> runs = splitHanRuns(text, markup);
  FUZZ_CHECK(runs.empty() == (n == 0));
  int at = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    FUZZ_CHECK(runs[i].start == at && runs[i].length > 0);
    if (i > 0) FUZZ_CHECK(runs[i].han != runs[i - 1].han);
    FUZZ_CHECK(!splitsAPair(text, runs[i].start));
    at += runs[i].length;
  }
  FUZZ_CHECK(at == n);

  const std::vector<int> offsets = codePointOffsets(text);
  FUZZ_CHECK(!offsets.empty() && offsets.back() == n);
  for (size_t i = 0; i + 1 < offsets.size(); ++i) {
    FUZZ_CHECK(offsets[i] < offsets[i + 1] && offsets[i + 1] - offsets[i] <= 2);
    FUZZ_CHECK(!splitsAPair(text, offsets[i]));
  }
  FUZZ_CHECK(offsets.size() == size_t(text.toUcs4().size()) + 1);

  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString decoded = decodeText(bytes);
  if (QString::fromUtf8(bytes).toUtf8() == bytes) FUZZ_CHECK(decoded == QString::fromUtf8(bytes));
  return 0;
}
