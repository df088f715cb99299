/*
 * Turns phoneme names into numbers by two separate lookups. The viseme comes from the first
 * matching prefix, so longer or unfamiliar names still find a mouth shape; the phone number needs
 * an exact match and otherwise comes from a hash of the name.
 */
#include "Visemes.h"

#include <QStringList>
#include <utility>

namespace tavimo::speech {

namespace {

// Longest prefixes first; vowels of every language fall on the nearest English mouth shape.
const std::pair<const char*, int> Prefixes[] = {
    {"aI", 11}, {"aU", 9}, {"OI", 10}, {"oU", 8}, {"eI", 4}, {"e@", 4}, {"3:", 5}, {"tS", 16},
    {"dZ", 16}, {"ts", 15}, {"A:", 2}, {"O:", 3}, {"i:", 6}, {"u:", 7}, {"@", 1},  {"V", 1},
    {"a", 2},   {"A", 2},   {"0", 3},  {"O", 3},  {"o", 8},  {"E", 4},  {"e", 4},  {"U", 4},
    {"3", 5},   {"i", 6},   {"I", 6},  {"y", 6},  {"j", 6},  {"u", 7},  {"w", 7},  {"h", 12},
    {"x", 12},  {"r", 13},  {"R", 13}, {"l", 14}, {"L", 14}, {"s", 15}, {"z", 15}, {"S", 16},
    {"Z", 16},  {"C", 16},  {"T", 17}, {"D", 17}, {"f", 18}, {"v", 18}, {"t", 19}, {"d", 19},
    {"n", 19},  {"k", 20},  {"g", 20}, {"N", 20}, {"q", 20}, {"p", 21}, {"b", 21}, {"m", 21},
};

// The place in this list is the phone number less one, so inserting or moving a name would change
// the numbers of those after it.
const QStringList& knownPhones() {
  static const QStringList phones = {
      "_",  "@",  "3:", "a",  "aI", "aU", "A:", "A@", "E",  "e@", "eI", "I",  "i",  "i:", "0",
      "O:", "OI", "oU", "U",  "u:", "V",  "b",  "d",  "D",  "dZ", "f",  "g",  "h",  "j",  "k",
      "l",  "m",  "n",  "N",  "p",  "r",  "s",  "S",  "t",  "T",  "tS", "v",  "w",  "z",  "Z"};
  return phones;
}

}  // namespace

int visemeOfPhoneme(const QString& mnemonic) {
  if (mnemonic.isEmpty() || mnemonic.startsWith('_')) return 0;
  // The first match wins: "tS" has to meet its own entry, 16, before "t" would give 19.
  for (const auto& [prefix, viseme] : Prefixes)
    if (mnemonic.startsWith(QLatin1String(prefix))) return viseme;
  return 1;
}

qint16 phoneIdOf(const QString& mnemonic) {
  // Every name that starts with an underscore counts as the first entry and gets 1.
  const QString base = mnemonic.startsWith('_') ? QStringLiteral("_") : mnemonic;
  const int known = knownPhones().indexOf(base);
  if (known >= 0) return qint16(known + 1);
  // Phonemes of other languages: a number of their own above the English ones.
  uint h = 0;
  for (QChar c : base) h = h * 31 + c.unicode();
  // Lies in 100 ... 999, clear of the 45 listed phones: "y" hashes to 121 and gives 221. The same
  // name gives the same number on each run, but two names can share one.
  return qint16(100 + h % 900);
}

}  // namespace tavimo::speech
