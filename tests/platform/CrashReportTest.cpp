// A fatal signal leaves a report in the child's folder (the signal, a backtrace with names, the
// last log lines) and still ends the program by that signal; the next start takes it once.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "TempHome.h"
#include "platform/CrashReport.h"

using namespace tavimo::platform;

namespace {

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An address no process maps: a real fault, which the undefined-behaviour checks (that catch a
// write through null itself) let happen.
volatile int* const nowhere = reinterpret_cast<volatile int*>(std::uintptr_t(16));

__attribute__((noinline)) int overflowTheStack(int depth) {
  volatile char frame[512];
  frame[0] = char(depth);
  return overflowTheStack(depth + 1) + frame[0];
}

}  // namespace

// Outside the unnamed namespace, so that the backtrace can name it.
__attribute__((noinline)) void writeToUnmappedMemory() { *nowhere = 1; }

TEST(CrashReport, AFatalSignalLeavesAReportThatTheNextStartTakesOnce) {
  struct Case {
    const char* name;
    int signal;
    std::function<void()> crash;
    const char* says;
  };
  const Case cases[] = {
      {"unmapped memory", SIGSEGV, [] { writeToUnmappedMemory(); }, "stopped on SIGSEGV"},
      {"stack overflow", SIGSEGV, [] { overflowTheStack(0); }, "stopped on SIGSEGV"},
      {"abort", SIGABRT, [] { std::abort(); }, "stopped on SIGABRT"},
      {"arithmetic", SIGFPE, [] { std::raise(SIGFPE); }, "stopped on SIGFPE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempHome home;
    const std::filesystem::path folder = home.path();
    EXPECT_EXIT(
        {
          installCrashReport(folder, "Tavimo");
          for (int i = 0; i < 100; ++i) keepLogLine("log line " + std::to_string(i));
          c.crash();
        },
        ::testing::KilledBySignal(c.signal), "Tavimo: stopped unexpectedly; report in .*Tavimo-crash-new.txt");

    const std::string report = readAll(folder / "Tavimo-crash-new.txt");
    EXPECT_NE(report.find(c.says), std::string::npos) << report;
    EXPECT_NE(report.find("Backtrace"), std::string::npos) << report;
    if (c.signal == SIGSEGV && std::string(c.name) == "unmapped memory")
      EXPECT_NE(report.find("writeToUnmappedMemory"), std::string::npos) << "frames carry names\n" << report;
    EXPECT_NE(report.find("log line 99\n"), std::string::npos) << report;
    EXPECT_NE(report.find("log line 60\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("log line 59\n"), std::string::npos) << "only the last lines\n" << report;

    const auto taken = takeCrashReport(folder, "Tavimo");
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(*taken, folder / "Tavimo-crash.txt");
    EXPECT_EQ(readAll(*taken), report);
    EXPECT_FALSE(takeCrashReport(folder, "Tavimo").has_value()) << "told once";
    EXPECT_FALSE(takeCrashReport(folder, "Selvara").has_value()) << "each program its own";
  }
}
