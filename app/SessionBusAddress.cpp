/*
 * Names the user's own bus in the environment when neither that bus nor a dbus-launch exists yet.
 * The decision depends on the passed BusEnvironment and the file system; its caller fills that
 * from the process.
 */
#include "SessionBusAddress.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace tavimo::app {

namespace {

bool executable(const std::string& file) { return access(file.c_str(), X_OK) == 0; }

}  // namespace

std::optional<std::string> sessionBusAddressWithoutLaunch(const BusEnvironment& env) {
  if (env.address) return std::nullopt;  // also an empty one: it is the user's choice
  // Unset and empty count alike: uid 1000 then gives /run/user/1000.
  const std::string runtime =
      env.runtimeDir && *env.runtimeDir ? env.runtimeDir : "/run/user/" + std::to_string(env.uid);
  const std::string bus = runtime + "/bus";
  if (access(bus.c_str(), F_OK) == 0) return std::nullopt;  // libdbus connects there itself
  if (executable(env.binDir + "/dbus-launch")) return std::nullopt;
  // execvp's own default when PATH is unset.
  const std::string_view path = env.path ? env.path : "/bin:/usr/bin";
  // The last entry has no colon, so end becomes the path's size and start passes it. "/bin:" makes
  // start 0, 5, 6; the empty entry at 5 means the current directory.
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find(':', start), path.size());
    const std::string_view dir = path.substr(start, end - start);
    if (executable(std::string(dir.empty() ? "." : dir) + "/dbus-launch")) return std::nullopt;
    start = end + 1;
  }
  return "unix:path=" + bus;
}

void nameSessionBusWhereNoneCanBeLaunched() {
  BusEnvironment env;
  env.address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  env.runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  env.path = std::getenv("PATH");
  env.uid = getuid();
  if (const std::optional<std::string> address = sessionBusAddressWithoutLaunch(env))
    setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 0);
}

}  // namespace tavimo::app
