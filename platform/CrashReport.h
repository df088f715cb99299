#pragma once
// A fatal signal leaves a short report in the child's folder: which signal, a backtrace with
// symbols and the last log lines. The next start finds it and tells the user once.
#include <filesystem>
#include <optional>
#include <string_view>

namespace tavimo::platform {

// Catches SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT (on a stack of its own, so that even a
// stack overflow is reported); the report goes to folder/<program>-crash-new.txt, then the
// signal ends the program as it would have. Call once, early.
void installCrashReport(const std::filesystem::path& folder, std::string_view program);

// Keeps a log line for the report; the last ones are kept. Safe from any thread.
void keepLogLine(std::string_view line);

// A report a previous run left, moved to folder/<program>-crash.txt so that it is told only
// once; nothing when the last run ended normally.
std::optional<std::filesystem::path> takeCrashReport(const std::filesystem::path& folder,
                                                     std::string_view program);

}  // namespace tavimo::platform
