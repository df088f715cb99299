/*
 * Builds the voice list from what is installed. A favourite is listed only when every language it
 * needs is there; the other installed voices follow, less those whose language a favourite has
 * already covered.
 */
#include "VoiceCatalogue.h"

#include <QSet>

namespace tavimo::speech {

namespace {

// Looks through all the languages a voice declares, not just its main one, and ignores case.
bool installed(const QList<InstalledVoice>& voices, const QString& language) {
  for (const InstalledVoice& v : voices)
    if (v.languages.contains(language, Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

EngineVoice englishVoice() { return {QStringLiteral("English (Great Britain)"), QStringLiteral("en"), {}}; }

EngineVoice mixedMandarinVoice() {
  return {QStringLiteral("Chinese Mandarin and English"), QStringLiteral("cmn-latn-pinyin"),
          QStringLiteral("en-us")};
}

QList<EngineVoice> voiceCatalogue(const QList<InstalledVoice>& voices) {
  struct Favourite {
    EngineVoice voice;
    QStringList needs;
  };
  const QList<Favourite> favourites = {
      {{QStringLiteral("English (America)"), QStringLiteral("en-us"), {}}, {"en-us"}},
      {{QStringLiteral("English (America), female"), QStringLiteral("en-us+f3"), {}}, {"en-us"}},
      {{QStringLiteral("Chinese Mandarin (pinyin)"), QStringLiteral("cmn-latn-pinyin"), {}},
       {"cmn-latn-pinyin"}},
      {mixedMandarinVoice(), {"cmn-latn-pinyin", "en-us"}},
      {englishVoice(), {"en"}},
  };
  QList<EngineVoice> list;
  QSet<QString> taken;
  for (const Favourite& f : favourites) {
    bool ok = true;
    // The mixed voice needs two languages: with Mandarin but no American English installed, the
    // pinyin voice is listed and the mixed one is left out.
    for (const QString& l : f.needs) ok = ok && installed(voices, l);
    if (!ok) continue;
    list.push_back(f.voice);
    // Compared below with the language of each installed voice, so a listed "en-us" does not
    // appear a second time under its own name.
    taken.insert(f.voice.name);
  }
  taken.insert(QStringLiteral("en-gb"));  // the voice "en" is British English
  for (const InstalledVoice& v : voices) {
    if (taken.contains(v.language)) continue;
    list.push_back({QStringLiteral("%1 (%2)").arg(v.name, v.language), v.language, {}});
  }
  return list;
}

}  // namespace tavimo::speech
