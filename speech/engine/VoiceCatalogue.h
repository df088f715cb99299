#pragma once
// The voice list the trainer offers, in an order of our own: five voices most useful to the
// children first (the fourth reads mixed Chinese and English), then every other installed
// voice in the library's language order.
#include <QList>

#include "EspeakEngine.h"

namespace tavimo::speech {

EngineVoice englishVoice();
EngineVoice mixedMandarinVoice();

QList<EngineVoice> voiceCatalogue(const QList<InstalledVoice>& installed);

}  // namespace tavimo::speech
