#pragma once
// Without a session bus address libdbus looks for the user's bus in XDG_RUNTIME_DIR and then runs
// dbus-launch to find or start one: a fork of the whole program, which the accessibility bridge
// waits for before the first caption, and whose page-table copy slows the window's construction.
// Where no dbus-launch is installed that search can only fail; the address of the user's bus is
// then named directly, so the connection fails at once (or finds a bus started there later).
#include <optional>
#include <string>

namespace tavimo::app {

struct BusEnvironment {
  const char* address = nullptr;     // DBUS_SESSION_BUS_ADDRESS
  const char* runtimeDir = nullptr;  // XDG_RUNTIME_DIR
  const char* path = nullptr;        // PATH
  unsigned uid = 0;
  std::string binDir = "/usr/bin";   // where libdbus looks for dbus-launch before PATH
};

// The address to set, or nothing when libdbus's own search may find a bus.
std::optional<std::string> sessionBusAddressWithoutLaunch(const BusEnvironment& env);

// Sets it in this process's environment. Call before any thread starts.
void nameSessionBusWhereNoneCanBeLaunched();

}  // namespace tavimo::app
