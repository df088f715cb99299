#pragma once
// The program's number rules: 16-bit counters, true = -1, halves rounded to even,
// "the decimal number at the start of a text".
#include <cstdint>
#include <string_view>

namespace tavimo::platform {

namespace num {

constexpr int16_t True = -1;
constexpr int16_t False = 0;

constexpr int16_t truth(bool b) { return b ? True : False; }

// Nearest whole number, halves to the even neighbour.
double roundHalfEven(double x);

// A fraction made a 16-bit integer: rounded half to even, then held inside the 16-bit range
// so that an oversized value never crashes or wraps.
int16_t toInt16(double x);

// A counter step that stops at the 16-bit limits instead of wrapping.
int16_t add16(int16_t a, int b);

// The decimal number at the start of a text (leading blanks skipped, sign, digits, one point,
// exponent); 0 when the text does not begin with one.
double leadingNumber(std::string_view text);

// True when the text begins (after blanks) with a decimal number.
bool startsWithNumber(std::string_view text);

// A setting read as a truth value: "True"/"False" in any case, otherwise its number (0 = false).
bool truthValue(std::string_view text);

// The board's point-to-cell rule: nearest(p) div 30 + 1.
int cellOfPixel(double p);

}  // namespace num

}  // namespace tavimo::platform
