/*
 * Answers from environment variables alone, save that a session bus may also be found by its
 * socket on disk.
 */
#include "gfx/a11y/bus_address.h"

#include <sys/stat.h>

#include <cstdlib>

namespace canvas::detail::a11y {
namespace {

const char* variable(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset.
  return value && *value ? value : nullptr;
}

}  // namespace

bool accessibilityRefused() {
  const char* off = variable("NO_AT_BRIDGE");
  return off && std::string(off) == "1";
}

std::optional<std::string> givenBusAddress() {
  if (const char* given = variable("AT_SPI_BUS_ADDRESS")) return given;
  return std::nullopt;
}

bool sessionBusRuns() {
  if (variable("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* runtime = variable("XDG_RUNTIME_DIR");
  if (!runtime) return false;
  struct stat info {};
  // A plain file of that name is no bus; the socket is only looked at, not connected to.
  return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace canvas::detail::a11y
