#pragma once
// Fatal ends that explain themselves: Qt's log lines are kept for the crash report, and a report
// the last run left is told to the user once, in a few friendly words.
#include <QString>

namespace tavimo::platform {

class ProgramFolder;

// Installs the crash report into the child's folder and keeps every log line for it.
void startCrashReporting(const ProgramFolder& folder, const QString& program);

// The words for the user when the last run stopped unexpectedly, or empty; told only once.
QString lastCrashNotice(const ProgramFolder& folder, const QString& program);

}  // namespace tavimo::platform
