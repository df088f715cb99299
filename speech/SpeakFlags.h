#pragma once
// The speak flags as the trainer's check boxes combine them: one bit for each box, two for IsXML
// (8 when checked, 16 when not).
#include <cstdint>

namespace tavimo::speech {

constexpr int32_t DefaultSpeakFlags = 11;  // FlagsAsync + PurgeBeforeSpeak + IsXML

// The flags with bit set when the check box value is not 0 (checked or greyed), cleared when 0.
int32_t SetFlagBit(int value, int32_t flags, int32_t bit);

// The IsXML box: checked sets 8 and clears 16, unchecked sets 16 and clears 8.
int32_t SetXmlBits(int value, int32_t flags);

}  // namespace tavimo::speech
