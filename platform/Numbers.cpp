/*
 * Turns fractions and text into whole numbers, doubles and truth values. Rounding goes through
 * roundHalfEven, which toInt16 and cellOfPixel build on before they clamp; truthValue falls back
 * to leadingNumber for text that is neither of its two words. Nothing here keeps state between
 * calls.
 */
#include "Numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace tavimo::platform {

namespace num {

double roundHalfEven(double x) {
  if (!std::isfinite(x)) return x;
  // 2.5 gives 2 and 3.5 gives 4.
  return std::nearbyint(x);  // the default rounding mode is to nearest, ties to even
}

int16_t toInt16(double x) {
  // NaN would pass through the clamp, and casting it to an integer is undefined. Infinities need
  // no such test: they clamp to the limits.
  if (std::isnan(x)) return 0;
  const double r = roundHalfEven(x);
  return static_cast<int16_t>(std::clamp(r, -32768.0, 32767.0));
}

int16_t add16(int16_t a, int b) {
  return static_cast<int16_t>(std::clamp(int(a) + b, -32768, 32767));
}

double leadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // The accepted characters are copied because strtod needs a terminated string and would by
  // itself also take hexadecimal or "inf"; "0x10" gives 0 here.
  std::string s;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) s += text[i++];
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      s += ch;
      digits = true;
    } else if (ch == '.' && !point) {
      s += ch;
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  // An exponent only counts when digits follow it.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    std::string e = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) e += text[j++];
    size_t start = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) e += text[j++];
    if (j > start) s += e;
  }
  const double v = std::strtod(s.c_str(), nullptr);
  // "1e999" overflows to infinity and comes back as the largest double.
  return std::isfinite(v) ? v : (v > 0 ? std::numeric_limits<double>::max()
                                       : -std::numeric_limits<double>::max());
}

bool startsWithNumber(std::string_view text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

bool truthValue(std::string_view text) {
  std::string t;
  for (char c : text) t += char(std::tolower(static_cast<unsigned char>(c)));
  const auto b = t.find_first_not_of(" \t");
  const auto e = t.find_last_not_of(" \t");
  t = b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
  if (t == "true") return true;
  if (t == "false") return false;
  return leadingNumber(text) != 0;
}

int cellOfPixel(double p) {
  const double n = roundHalfEven(p);
  // div truncates towards zero; far-away points stay far away without overflowing.
  const double c = std::trunc(std::clamp(n, -1e6, 1e6) / 30.0);
  // 29.5 rounds to 30 and gives cell 2; -29 truncates to 0 and gives cell 1, as 29 does.
  return int(c) + 1;
}

}  // namespace num

}  // namespace tavimo::platform
