// The piano's song and instrument-name files of any bytes: every line comes back as valid UTF-8
// without line endings, valid UTF-8 text comes back line for line, and every song line reads as
// one of its three kinds.
#include <QString>
#include <QStringDecoder>

#include "FuzzSupport.h"
#include "piano/SongPlayer.h"
#include "piano/TextLines.h"

using namespace tavimo::piano;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto lines = readTextLines(scratchFile("haap.txt", bytes));
  FUZZ_CHECK(lines.has_value());
  for (const std::string& line : *lines) {
    FUZZ_CHECK(line.find('\n') == std::string::npos);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8(QByteArrayView(line.data(), qsizetype(line.size())));
    FUZZ_CHECK(!utf8.hasError());

    const SongLine song = parseSongLine(line);
    FUZZ_CHECK(song.kind != SongLine::End || song.value == 0);
    FUZZ_CHECK(song.kind != SongLine::Hold || song.value >= 100);
    FUZZ_CHECK(song.kind != SongLine::Strike || song.value < 100);
  }
  // Plain UTF-8 with LF endings (no byte order mark, no CR, no NUL) is read exactly.
  const QString asText = QString::fromUtf8(bytes.data(), qsizetype(size));
  const bool plain = asText.toUtf8() == QByteArray(bytes.data(), qsizetype(size)) &&
                     bytes.find_first_of(std::string_view("\r\0", 2)) == std::string_view::npos &&
                     !bytes.starts_with("\xEF\xBB\xBF");
  if (plain) {
    std::string joined;
    for (const std::string& line : *lines) joined += line + "\n";
    const std::string expected = bytes.empty() || bytes.back() == '\n' ? std::string(bytes)
                                                                        : std::string(bytes) + "\n";
    FUZZ_CHECK(joined == expected);
  }
  return 0;
}
