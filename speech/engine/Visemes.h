#pragma once
// espeak-ng phoneme names mapped onto the 22 standard viseme classes (0 = silence) and onto
// stable phone numbers.
#include <QString>

namespace tavimo::speech {

int visemeOfPhoneme(const QString& mnemonic);
qint16 phoneIdOf(const QString& mnemonic);

}  // namespace tavimo::speech
