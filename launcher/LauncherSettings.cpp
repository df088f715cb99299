/*
 * Reads the launcher's section of the ini file into strings and tells which values ask for the
 * built-in service. The strings are kept as read; isBuiltin() ignores outer blanks and case
 * itself.
 */
#include "LauncherSettings.h"

#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

using namespace tavimo::platform;

namespace tavimo::launcher {

LauncherSettings LauncherSettings::read(const ProgramFolder& folder) {
  const ProfileFile ini(folder.file("selvara.ini"));
  auto value = [&](const char* key, const char* fallback) {
    return QString::fromStdString(ini.read("launcher", key, fallback));
  };
  LauncherSettings s;
  s.BoardHomePage = value("BoardHomePage", BuiltinService);
  s.SpeechHost = value("SpeechHost", BuiltinService);
  s.SpeechClientId = value("SpeechClientId", "");
  s.SpeechToken = value("SpeechToken", "");
  return s;
}

bool LauncherSettings::ownPagesOnly() const {
  // Both must be built in: a single hosted address already sends the browser elsewhere.
  return isBuiltin(BoardHomePage) && isBuiltin(SpeechHost);
}

bool isBuiltin(const QString& value) {
  const QString v = value.trimmed();
  // " Builtin " and a value of blanks alone both count as built in.
  return v.isEmpty() || v.compare(QLatin1String(BuiltinService), Qt::CaseInsensitive) == 0;
}

}  // namespace tavimo::launcher
