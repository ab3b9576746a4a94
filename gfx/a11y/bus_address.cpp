#include "gfx/a11y/bus_address.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <cstdlib>

namespace canvas::detail::a11y {
namespace {

// The at-spi bus launcher starts on its first call, which takes a moment on
// a busy machine; a launcher that hangs must not hold the game up for long.
constexpr int kReplyMs = 5000;

const char* variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Asking libdbus for the session bus without one would autolaunch a bus
// daemon through X11; the game only uses a bus that already runs.
bool sessionBusRuns() {
  if (variable("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* runtime = variable("XDG_RUNTIME_DIR");
  if (!runtime) return false;
  struct stat info {};
  return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

std::optional<std::string> askSessionBus() {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* session = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (!session) {
    dbus_error_free(&error);
    return std::nullopt;
  }
  dbus_connection_set_exit_on_disconnect(session, FALSE);
  DBusMessage* call =
      dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
  DBusMessage* reply =
      call ? dbus_connection_send_with_reply_and_block(session, call, kReplyMs, &error) : nullptr;
  std::optional<std::string> address;
  const char* text = nullptr;
  if (reply && dbus_message_get_args(reply, &error, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) &&
      text && *text)
    address = text;
  dbus_error_free(&error);
  if (reply) dbus_message_unref(reply);
  if (call) dbus_message_unref(call);
  dbus_connection_close(session);
  dbus_connection_unref(session);
  return address;
}

}  // namespace

std::optional<std::string> accessibilityBusAddress() {
  // The way GTK lets a player keep a program off the bus.
  if (const char* off = variable("NO_AT_BRIDGE"); off && std::string(off) == "1")
    return std::nullopt;
  if (const char* given = variable("AT_SPI_BUS_ADDRESS")) return given;
  if (!sessionBusRuns()) return std::nullopt;
  return askSessionBus();
}

}  // namespace canvas::detail::a11y
