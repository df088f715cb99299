#pragma once
// The launcher's settings, kept in selvara.ini in the program folder (section "launcher").
#include <QString>

namespace tavimo::platform { class ProgramFolder; }

namespace tavimo::launcher {

struct LauncherSettings {
  QString BoardHomePage;
  QString SpeechHost;
  QString SpeechClientId;
  QString SpeechToken;

  static LauncherSettings read(const platform::ProgramFolder& folder);

  // The browser is only ever sent to the launcher's own board and speech service.
  bool ownPagesOnly() const;
};

// The word that asks for the launcher's own board or speech service.
inline constexpr char BuiltinService[] = "builtin";

// An empty value or "builtin" means the service Selvara serves itself.
bool isBuiltin(const QString& value);

}  // namespace tavimo::launcher
