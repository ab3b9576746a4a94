#include "gfx/wayland/portal_settings.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace canvas::detail::wayland {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";
// The namespaces of the settings the bar follows.
constexpr const char* kNamespaces[] = {
    "org.freedesktop.appearance",
    "org.gnome.desktop.wm.preferences",
    "org.gnome.desktop.interface",
    "org.gnome.desktop.peripherals.mouse",
};

// Only a session bus that already runs: libdbus's own default would start
// one through X11 where there is none.
std::optional<std::string> sessionBusAddress() {
  const char* given = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (given && *given) return given;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return std::nullopt;
  std::string socket = std::string(runtime) + "/bus";
  struct stat info {};
  if (stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return std::nullopt;
  return "unix:path=" + socket;
}

DBusMessage* busCall(const char* method) {
  return dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                                      method);
}

// Sent as it is, the connection's reference to it kept; its serial.
std::uint32_t send(DBusConnection* connection, DBusMessage* message) {
  dbus_uint32_t serial = 0;
  if (message) {
    dbus_connection_send(connection, message, &serial);
    dbus_message_unref(message);
  }
  return serial;
}

// Asked only of a portal that runs: the game starts no desktop services
// (the portal would start its document store and mount its file system),
// and a portal that starts later is asked when it comes.
DBusMessage* readAllCall() {
  DBusMessage* call = dbus_message_new_method_call(kPortal, kPortalPath, kSettings, "ReadAll");
  if (!call) return nullptr;
  dbus_message_set_auto_start(call, FALSE);
  DBusMessageIter args, names;
  dbus_message_iter_init_append(call, &args);
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &names);
  for (const char* name : kNamespaces) {
    dbus_message_iter_append_basic(&names, DBUS_TYPE_STRING, &name);
  }
  dbus_message_iter_close_container(&args, &names);
  return call;
}

DBusMessage* addMatchCall(const char* rule) {
  DBusMessage* call = busCall("AddMatch");
  if (call) dbus_message_append_args(call, DBUS_TYPE_STRING, &rule, DBUS_TYPE_INVALID);
  return call;
}

constexpr const char* kChangedRule =
    "type='signal',interface='org.freedesktop.portal.Settings',member='SettingChanged',"
    "path='/org/freedesktop/portal/desktop'";
constexpr const char* kPortalComesRule =
    "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
    "member='NameOwnerChanged',arg0='org.freedesktop.portal.Desktop'";

// Whether a NameOwnerChanged signal tells of the portal's coming.
bool portalCame(DBusMessage* signal) {
  const char *name = nullptr, *before = nullptr, *now = nullptr;
  DBusError error;
  dbus_error_init(&error);
  bool read = dbus_message_get_args(signal, &error, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING,
                                    &before, DBUS_TYPE_STRING, &now, DBUS_TYPE_INVALID);
  dbus_error_free(&error);
  return read && std::string_view(name) == kPortal && *now;
}

}  // namespace

PortalSettings::PortalSettings(std::function<void(const DesktopSettings&)> changed)
    : changed_(std::move(changed)) {
  std::optional<std::string> address = sessionBusAddress();
  if (!address) return;
  DBusError error;
  dbus_error_init(&error);
  // A unix socket's connect does not wait; the bus's handshake and every
  // reply come through the poll.
  connection_ = dbus_connection_open_private(address->c_str(), &error);
  dbus_error_free(&error);
  if (!connection_) return;
  dbus_connection_set_exit_on_disconnect(connection_, FALSE);
  auto add = [](DBusWatch* watch, void* data) -> dbus_bool_t {
    static_cast<PortalSettings*>(data)->watches_.push_back(watch);
    return TRUE;
  };
  auto remove = [](DBusWatch* watch, void* data) {
    std::erase(static_cast<PortalSettings*>(data)->watches_, watch);
  };
  dbus_connection_set_watch_functions(connection_, add, remove, nullptr, this, nullptr);
  // No pending calls are made, so there are no timeouts to keep.
  dbus_connection_set_timeout_functions(
      connection_, [](DBusTimeout*, void*) -> dbus_bool_t { return TRUE; }, nullptr, nullptr,
      nullptr, nullptr);
  send(connection_, busCall("Hello"));
  send(connection_, addMatchCall(kChangedRule));
  send(connection_, addMatchCall(kPortalComesRule));
  readAllSerial_ = send(connection_, readAllCall());
  answered_ = readAllSerial_ == 0;
  if (answered_) disconnect();
}

PortalSettings::~PortalSettings() { disconnect(); }

void PortalSettings::disconnect() {
  if (!connection_) return;
  dbus_connection_close(connection_);
  dbus_connection_unref(connection_);
  connection_ = nullptr;
  watches_.clear();
  answered_ = true;
}

pollfd PortalSettings::pollEntry() const {
  pollfd entry{-1, 0, 0};
  for (DBusWatch* watch : watches_) {
    if (!dbus_watch_get_enabled(watch)) continue;
    entry.fd = dbus_watch_get_unix_fd(watch);
    unsigned flags = dbus_watch_get_flags(watch);
    if (flags & DBUS_WATCH_READABLE) entry.events |= POLLIN;
    if (flags & DBUS_WATCH_WRITABLE) entry.events |= POLLOUT;
  }
  return entry;
}

void PortalSettings::serve(short revents) {
  if (!connection_ || !revents) return;
  unsigned flags =
      (revents & POLLIN ? DBUS_WATCH_READABLE : 0) | (revents & POLLOUT ? DBUS_WATCH_WRITABLE : 0) |
      (revents & POLLHUP ? DBUS_WATCH_HANGUP : 0) | (revents & POLLERR ? DBUS_WATCH_ERROR : 0);
  // A copy: handling a watch may add or remove watches.
  std::vector<DBusWatch*> watches = watches_;
  for (DBusWatch* watch : watches) {
    if (dbus_watch_get_enabled(watch)) dbus_watch_handle(watch, flags);
  }
  while (connection_) {
    DBusMessage* message = dbus_connection_pop_message(connection_);
    if (!message) break;
    handle(message);
    dbus_message_unref(message);
  }
  if (connection_ && !dbus_connection_get_is_connected(connection_)) disconnect();
}

void PortalSettings::handle(DBusMessage* message) {
  bool changed = false;
  int type = dbus_message_get_type(message);
  if ((type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) &&
      dbus_message_get_reply_serial(message) == readAllSerial_) {
    // An error (no portal yet, or one without Settings) leaves the look
    // as it is.
    answered_ = true;
    if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN) changed = applyReadAllReply(settings_, message);
  } else if (dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameOwnerChanged")) {
    if (portalCame(message)) readAllSerial_ = send(connection_, readAllCall());
  } else if (dbus_message_is_signal(message, kSettings, "SettingChanged")) {
    changed = applySettingChanged(settings_, message);
  } else if (dbus_message_is_signal(message, DBUS_INTERFACE_LOCAL, "Disconnected")) {
    disconnect();
    return;
  }
  if (changed && changed_) changed_(settings_);
}

}  // namespace canvas::detail::wayland
