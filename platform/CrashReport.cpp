/*
 * Writes a crash report from inside a signal handler and picks it up at the next start.
 * installCrashReport fills the static buffers and sets the handler; keepLogLine then feeds a ring
 * of recent lines while the program runs. On a fatal signal onFatalSignal writes the report from
 * those buffers and lets the signal end the program. takeCrashReport later renames the file, which
 * marks it as told.
 */
#include "CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <ctime>
#include <mutex>

namespace tavimo::platform {

namespace {

constexpr int KeptLines = 40;
constexpr int LineBytes = 240;
constexpr int Signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Everything the handler touches is ready before it runs: it may only call what is safe in a
// signal handler (open, write, close, backtrace once it has been loaded, raise).
char reportPath[PATH_MAX];
char programName[64];
char lines[KeptLines][LineBytes];
// Counts all lines ever kept, not a slot: the slot is this number modulo KeptLines.
std::atomic<unsigned> nextLine{0};
alignas(16) char handlerStack[1 << 16];
// Set by the first fatal signal and never cleared, so a crash while reporting does not start a
// second report.
volatile sig_atomic_t reporting = 0;

// write() may take only part of the text, so it goes on with the rest; on an error it gives up, as
// there is nobody to tell.
void put(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= size_t(n);
  }
}

// Fills the digits from the end backwards, without printf: 255 in base 16 gives "0xff". The loop
// runs at least once, so 0 prints as "0".
void putNumber(int fd, unsigned long long v, int base = 10) {
  char digits[32];
  int i = sizeof digits - 1;
  digits[i] = '\0';
  do {
    digits[--i] = "0123456789abcdef"[v % unsigned(base)];
    v /= unsigned(base);
  } while (v > 0 && i > 0);
  if (base == 16) put(fd, "0x");
  put(fd, digits + i);
}

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (aborted)";
    default: return "a fatal signal";
  }
}

void writeReport(int sig, const siginfo_t* info) {
  const int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Without a file there is no notice on stderr either, since that would name a report that does
  // not exist.
  if (fd < 0) return;
  put(fd, programName);
  put(fd, " stopped on ");
  put(fd, signalName(sig));
  if (info && (sig == SIGSEGV || sig == SIGBUS)) {
    put(fd, " at address ");
    putNumber(fd, reinterpret_cast<unsigned long long>(info->si_addr), 16);
  }
  put(fd, "\nTime: ");
  putNumber(fd, (unsigned long long)std::time(nullptr));
  put(fd, " (seconds since 1970, UTC)\n\n"
          "Backtrace (addr2line -f -C -e FILE +OFFSET names the frames without a name):\n");
  void* frames[64];
  const int n = ::backtrace(frames, 64);
  ::backtrace_symbols_fd(frames, n, fd);
  put(fd, "\nLast log lines:\n");
  const unsigned end = nextLine.load();
  // Oldest first: after 45 lines i runs from 5 to 44, reading slots 5 to 39 and then 0 to 4.
  for (unsigned i = end > KeptLines ? end - KeptLines : 0; i < end; ++i) {
    put(fd, lines[i % KeptLines]);
    put(fd, "\n");
  }
  ::close(fd);
  put(STDERR_FILENO, programName);
  put(STDERR_FILENO, ": stopped unexpectedly; report in ");
  put(STDERR_FILENO, reportPath);
  put(STDERR_FILENO, "\n");
}

void onFatalSignal(int sig, siginfo_t* info, void*) {
  if (!reporting) {
    reporting = 1;
    writeReport(sig, info);
  }
  // End as the signal would have ended the program without us.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// Cuts what does not fit and always ends with a zero; size must be at least 1, or size - 1 would
// wrap round.
void copyInto(char* to, size_t size, std::string_view from) {
  const size_t n = std::min(size - 1, from.size());
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

std::filesystem::path reportFile(const std::filesystem::path& folder, std::string_view program,
                                 const char* suffix) {
  return folder / (std::string(program) + suffix);
}

}  // namespace

void installCrashReport(const std::filesystem::path& folder, std::string_view program) {
  // The path is built here because joining it allocates memory, which a signal handler must not
  // do.
  copyInto(reportPath, sizeof reportPath, reportFile(folder, program, "-crash-new.txt").string());
  copyInto(programName, sizeof programName, program);
  // Loads the unwinder now, not inside the handler. A size of 0 walks no frame, so no unwinding
  // tables are read into memory yet.
  void* none = nullptr;
  ::backtrace(&none, 0);

  stack_t stack{};
  stack.ss_sp = handlerStack;
  stack.ss_size = sizeof handlerStack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action{};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  // An empty mask lets a different fatal signal in during the report; onFatalSignal then skips
  // writing and ends the program.
  sigemptyset(&action.sa_mask);
  for (const int sig : Signals) ::sigaction(sig, &action, nullptr);
}

void keepLogLine(std::string_view line) {
  static std::mutex writers;  // the handler reads without it: a line torn by a crash is fine
  const std::lock_guard lock(writers);
  // The text is copied before the count goes up, so a slot filled for the first time is counted
  // only when complete.
  copyInto(lines[nextLine.load() % KeptLines], LineBytes, line);
  nextLine.fetch_add(1);
}

std::optional<std::filesystem::path> takeCrashReport(const std::filesystem::path& folder,
                                                     std::string_view program) {
  const std::filesystem::path fresh = reportFile(folder, program, "-crash-new.txt");
  const std::filesystem::path told = reportFile(folder, program, "-crash.txt");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fresh, ec)) return std::nullopt;
  // Replaces an older told report. If the rename fails nothing is returned, and the fresh report
  // stays for the next start.
  std::filesystem::rename(fresh, told, ec);
  if (ec) return std::nullopt;
  return told;
}

}  // namespace tavimo::platform
