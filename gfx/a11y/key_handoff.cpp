#include "gfx/a11y/key_handoff.h"

// The header needs libdbus's types first.
#include <dbus/dbus.h>
//
#include <atspi/atspi-gmain.h>

#include <cstdint>

namespace canvas::detail::a11y {
namespace {

// A reader that does not answer in this time is not waited for: the key
// then acts in the game. Orca answers in a millisecond when idle, and
// within some tens of milliseconds while it speaks.
constexpr int kAnswerMs = 500;
// The registry's key events: pressed and released.
constexpr dbus_uint32_t kPressed = 0, kReleased = 1;

struct Asked {
  KeyHandoff::Impl* handoff;
  std::uint64_t ticket;
};

}  // namespace

struct KeyHandoff::Impl {
  DBusConnection* connection = nullptr;
  Answer answer;

  ~Impl() {
    if (!connection) return;
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
  }
};

namespace {

bool appendStroke(DBusMessage* message, const KeyStroke& stroke) {
  dbus_uint32_t type = stroke.pressed ? kPressed : kReleased;
  auto id = static_cast<dbus_int32_t>(stroke.keysym);
  auto code = static_cast<dbus_int16_t>(stroke.keycode);
  auto modifiers = static_cast<dbus_int16_t>(stroke.modifiers & 0xffff);
  auto timestamp = static_cast<dbus_int32_t>(g_get_monotonic_time() / 1000);
  const char* text = stroke.text.c_str();
  // As atk-bridge marks it: text when its first character is printable.
  gunichar first = g_utf8_get_char_validated(text, -1);
  dbus_bool_t isText = first != static_cast<gunichar>(-1) && first != static_cast<gunichar>(-2) &&
                       first > 0 && g_unichar_isprint(first);
  DBusMessageIter iter, fields;
  dbus_message_iter_init_append(message, &iter);
  return dbus_message_iter_open_container(&iter, DBUS_TYPE_STRUCT, nullptr, &fields) &&
         dbus_message_iter_append_basic(&fields, DBUS_TYPE_UINT32, &type) &&
         dbus_message_iter_append_basic(&fields, DBUS_TYPE_INT32, &id) &&
         dbus_message_iter_append_basic(&fields, DBUS_TYPE_INT16, &code) &&
         dbus_message_iter_append_basic(&fields, DBUS_TYPE_INT16, &modifiers) &&
         dbus_message_iter_append_basic(&fields, DBUS_TYPE_INT32, &timestamp) &&
         dbus_message_iter_append_basic(&fields, DBUS_TYPE_STRING, &text) &&
         dbus_message_iter_append_basic(&fields, DBUS_TYPE_BOOLEAN, &isText) &&
         dbus_message_iter_close_container(&iter, &fields);
}

// An error (no registry, the bus gone, no answer in time) is a key not taken.
void answered(DBusPendingCall* pending, void* data) {
  const auto* asked = static_cast<const Asked*>(data);
  DBusMessage* reply = dbus_pending_call_steal_reply(pending);
  dbus_bool_t consumed = FALSE;
  if (reply && dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
      !dbus_message_get_args(reply, nullptr, DBUS_TYPE_BOOLEAN, &consumed, DBUS_TYPE_INVALID))
    consumed = FALSE;
  if (reply) dbus_message_unref(reply);
  asked->handoff->answer(asked->ticket, consumed != FALSE);
}

void forget(void* data) { delete static_cast<Asked*>(data); }

}  // namespace

std::unique_ptr<KeyHandoff> KeyHandoff::open(const std::string& address, GMainContext* context,
                                             Answer answer) {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
  if (connection && !dbus_bus_register(connection, &error)) {
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    connection = nullptr;
  }
  dbus_error_free(&error);
  if (!connection) return nullptr;
  // The bus going away is no reason for the game to end.
  dbus_connection_set_exit_on_disconnect(connection, FALSE);
  atspi_dbus_connection_setup_with_g_main(connection, context);
  auto impl = std::make_unique<Impl>();
  impl->connection = connection;
  impl->answer = std::move(answer);
  return std::unique_ptr<KeyHandoff>(new KeyHandoff(std::move(impl)));
}

KeyHandoff::KeyHandoff(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
KeyHandoff::~KeyHandoff() = default;

bool KeyHandoff::connected() const {
  return dbus_connection_get_is_connected(impl_->connection) != FALSE;
}

void KeyHandoff::send(const KeyStroke& stroke, std::uint64_t ticket) {
  DBusMessage* message =
      connected() ? dbus_message_new_method_call(
                        "org.a11y.atspi.Registry", "/org/a11y/atspi/registry/deviceeventcontroller",
                        "org.a11y.atspi.DeviceEventController", "NotifyListenersSync")
                  : nullptr;
  bool sent = false;
  if (message && appendStroke(message, stroke)) {
    if (ticket == 0) {
      dbus_message_set_no_reply(message, TRUE);
      sent = dbus_connection_send(impl_->connection, message, nullptr);
    } else {
      DBusPendingCall* pending = nullptr;
      sent = dbus_connection_send_with_reply(impl_->connection, message, &pending, kAnswerMs) &&
             pending;
      if (sent) {
        // On the game's one thread: no reply is read before this is set.
        dbus_pending_call_set_notify(pending, answered, new Asked{impl_.get(), ticket}, forget);
        dbus_pending_call_unref(pending);
      }
    }
  }
  if (message) dbus_message_unref(message);
  if (!sent && ticket != 0) impl_->answer(ticket, false);
}

}  // namespace canvas::detail::a11y
