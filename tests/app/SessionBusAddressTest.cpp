// Where no session bus can be found or launched, the user's bus address is named up front.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempHome.h"
#include "app/SessionBusAddress.h"

using namespace tavimo::app;
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& file, fs::perms perms) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "#!/bin/sh\n";
  fs::permissions(file, perms);
}

}  // namespace

TEST(SessionBusAddress, NamedOnlyWhereLibdbusCouldNotFindOrLaunchABus) {
  TempHome home;
  const fs::path root = home.path();
  const std::string runtime = (root / "runtime").string(), withBus = (root / "withbus").string();
  const std::string launcherDir = (root / "launcher").string(), plainDir = (root / "plain").string();
  const std::string emptyBin = (root / "bin").string();
  fs::create_directories(runtime);
  fs::create_directories(emptyBin);
  // An ordinary file named bus, not a socket, is enough to count as a bus.
  writeFile(root / "withbus/bus", fs::perms::owner_read | fs::perms::owner_write);
  writeFile(root / "launcher/dbus-launch", fs::perms::owner_all);
  writeFile(root / "plain/dbus-launch", fs::perms::owner_read);  // not executable: execvp skips it
  // The file that cannot be run comes first, so the search has to go on to the second folder.
  const std::string both = plainDir + ":" + launcherDir;

  // A null address means unset, while "" is set and is left alone. The pointers borrow from the
  // strings above, which must outlive the table.
  const struct {
    const char* address;
    const char* runtimeDir;
    const char* path;
    std::string binDir;
    std::optional<std::string> expected;
  } cases[] = {
      {nullptr, runtime.c_str(), plainDir.c_str(), emptyBin, "unix:path=" + runtime + "/bus"},
      {"unix:path=/x", runtime.c_str(), plainDir.c_str(), emptyBin, std::nullopt},  // the user's own
      {"", runtime.c_str(), plainDir.c_str(), emptyBin, std::nullopt},
      {nullptr, withBus.c_str(), plainDir.c_str(), emptyBin, std::nullopt},  // a bus is there
      {nullptr, runtime.c_str(), both.c_str(), emptyBin, std::nullopt},      // dbus-launch on PATH
      {nullptr, runtime.c_str(), plainDir.c_str(), launcherDir, std::nullopt},  // and in its own folder
      {nullptr, nullptr, plainDir.c_str(), emptyBin, std::string("unix:path=/run/user/4000000000/bus")},
  };
  for (const auto& c : cases) {
    BusEnvironment env;
    env.address = c.address;
    env.runtimeDir = c.runtimeDir;
    env.path = c.path;
    // Larger than a signed 32-bit number can hold, so the path shows whether the id is written as
    // unsigned.
    env.uid = 4000000000u;
    env.binDir = c.binDir;
    EXPECT_EQ(sessionBusAddressWithoutLaunch(env), c.expected)
        << (c.address ? c.address : "-") << " " << (c.runtimeDir ? c.runtimeDir : "-") << " " << c.path;
  }
}
