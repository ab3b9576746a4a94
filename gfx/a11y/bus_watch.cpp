#include "gfx/a11y/bus_watch.h"

// The header needs libdbus's types first.
#include <dbus/dbus.h>
//
#include <atspi/atspi-gmain.h>

#include <string_view>

#include "gfx/a11y/bus_address.h"

namespace canvas::detail::a11y {
namespace {

// The launcher starts its bus on the first call, which takes a moment on a
// busy machine; a launcher that hangs must not hold the game up for long.
constexpr int kReplyMs = 5000;
constexpr const char* kLauncher = "org.a11y.Bus";
constexpr const char* kLauncherRule =
    "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
    "member='NameOwnerChanged',arg0='org.a11y.Bus'";

DBusMessage* newAddressCall() {
  return dbus_message_new_method_call(kLauncher, "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
}

std::optional<std::string> addressIn(DBusMessage* reply) {
  const char* text = nullptr;
  if (reply && dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
      dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) && text &&
      *text)
    return std::string(text);
  return std::nullopt;
}

std::optional<std::string> askWaiting(DBusConnection* session) {
  DBusMessage* call = newAddressCall();
  if (!call) return std::nullopt;
  DBusError error;
  dbus_error_init(&error);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(session, call, kReplyMs, &error);
  dbus_error_free(&error);
  dbus_message_unref(call);
  std::optional<std::string> address = addressIn(reply);
  if (reply) dbus_message_unref(reply);
  return address;
}

}  // namespace

struct BusWatch::Impl {
  DBusConnection* session = nullptr;
  Found found;
  std::optional<std::string> first;
  ~Impl();
};

namespace {

void answered(DBusPendingCall* pending, void* data) {
  DBusMessage* reply = dbus_pending_call_steal_reply(pending);
  std::optional<std::string> address = addressIn(reply);
  if (reply) dbus_message_unref(reply);
  if (address) static_cast<BusWatch::Impl*>(data)->found(*address);
}

void askLater(BusWatch::Impl& watch) {
  DBusMessage* call = newAddressCall();
  if (!call) return;
  DBusPendingCall* pending = nullptr;
  if (dbus_connection_send_with_reply(watch.session, call, &pending, kReplyMs) && pending) {
    // On the game's one thread: no reply is read before this is set.
    dbus_pending_call_set_notify(pending, answered, &watch, nullptr);
    dbus_pending_call_unref(pending);
  }
  dbus_message_unref(call);
}

// A launcher that has taken the name has a bus, or makes one when asked.
DBusHandlerResult launcherChanged(DBusConnection*, DBusMessage* message, void* data) {
  const char *name = nullptr, *before = nullptr, *now = nullptr;
  if (dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameOwnerChanged") &&
      dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &before,
                            DBUS_TYPE_STRING, &now, DBUS_TYPE_INVALID) &&
      std::string_view(name) == kLauncher && *now)
    askLater(*static_cast<BusWatch::Impl*>(data));
  return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

}  // namespace

BusWatch::Impl::~Impl() {
  if (!session) return;
  dbus_connection_remove_filter(session, launcherChanged, this);
  dbus_connection_close(session);
  dbus_connection_unref(session);
}

std::unique_ptr<BusWatch> BusWatch::open(GMainContext* context, Found found) {
  // Asking libdbus for the session bus without one would autolaunch a bus
  // daemon through X11; the game only uses a bus that already runs.
  if (!sessionBusRuns()) return nullptr;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* session = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  dbus_error_free(&error);
  if (!session) return nullptr;
  // The session bus going away is no reason for the game to end.
  dbus_connection_set_exit_on_disconnect(session, FALSE);
  auto impl = std::make_unique<Impl>();
  impl->session = session;
  impl->found = std::move(found);
  impl->first = askWaiting(session);
  // Without an error to fill, the rule goes out with the next message sent
  // and is not waited for.
  dbus_bus_add_match(session, kLauncherRule, nullptr);
  dbus_connection_add_filter(session, launcherChanged, impl.get(), nullptr);
  atspi_dbus_connection_setup_with_g_main(session, context);
  return std::unique_ptr<BusWatch>(new BusWatch(std::move(impl)));
}

BusWatch::BusWatch(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
BusWatch::~BusWatch() = default;

const std::optional<std::string>& BusWatch::firstAddress() const { return impl_->first; }

}  // namespace canvas::detail::a11y
