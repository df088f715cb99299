#pragma once
// The command line both programs share: --home DIR, --help, --version. Qt's own options
// (-platform, -style ...) are taken by the application object before these are checked.
#include <QString>
#include <QStringList>
#include <optional>

namespace tavimo::platform {

struct ProgramUsage {
  QString name;     // "Tavimo"
  QString summary;  // one line under the usage
};

// Answers --help and --version before any application object exists, so that they work without
// a display. The exit status, or nothing when the program goes on.
std::optional<int> answerHelpOrVersion(int argc, char** argv, const ProgramUsage& usage);

// After the application object has taken its own options: an option or argument we do not know
// gets a message on stderr and exit status 2.
std::optional<int> refuseUnknownArguments(const QStringList& arguments, const ProgramUsage& usage);

}  // namespace tavimo::platform
