/*
 * Reads the desktop's settings out of D-Bus messages into DesktopSettings. A reply with all
 * settings is walked space by space and key by key, a change signal carries a single one, and both
 * hand the variant they reach to applySetting(), where the fields are written. The results say
 * whether a field really changed, so a caller can skip work for a repeated value. Parts of an
 * unexpected type are passed over.
 */
#include "gfx/wayland/desktop_settings.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace canvas::detail::wayland {
namespace {

// The value inside a variant, of the D-Bus type code wanted.
template <typename Value>
bool valueOf(DBusMessageIter* variant, int type, Value& value) {
  if (dbus_message_iter_get_arg_type(variant) != DBUS_TYPE_VARIANT) return false;
  DBusMessageIter inner;
  dbus_message_iter_recurse(variant, &inner);
  // libdbus writes as many bytes as the type needs, so the type must be checked first and Value
  // must be the matching C type. A string remains the message's own memory.
  if (dbus_message_iter_get_arg_type(&inner) != type) return false;
  dbus_message_iter_get_basic(&inner, &value);
  return true;
}

// The caller has checked that a string stands here. It is copied, as the text belongs to the
// message.
std::string stringIn(DBusMessageIter* iter) {
  const char* text = nullptr;
  dbus_message_iter_get_basic(iter, &text);
  return text ? text : "";
}

TitleStyle styleOf(std::uint32_t scheme) {
  // 0 is "no preference": the application's own look.
  if (scheme == 1) return TitleStyle::Dark;
  if (scheme == 2) return TitleStyle::Light;
  // Any value other than 1 and 2 ends here, including ones added to the setting later.
  return TitleStyle::Own;
}

}  // namespace

bool applySetting(DesktopSettings& settings, std::string_view space, std::string_view key,
                  DBusMessageIter* variant) {
  // Compared at the end, so that a setting sent again with the same value returns false.
  DesktopSettings was = settings;
  if (space == "org.freedesktop.appearance" && key == "color-scheme") {
    dbus_uint32_t scheme = 0;
    if (!valueOf(variant, DBUS_TYPE_UINT32, scheme)) return false;
    settings.style = styleOf(scheme);
  } else if (space == "org.gnome.desktop.wm.preferences" && key == "button-layout") {
    const char* layout = nullptr;
    if (!valueOf(variant, DBUS_TYPE_STRING, layout)) return false;
    settings.buttons = parseButtonLayout(layout);
  } else if (space == "org.gnome.desktop.interface" && key == "text-scaling-factor") {
    double factor = 1;
    // NaN, infinity, 0 and negative factors leave the old value in place, while a usable one is
    // brought into range: 4.0 becomes 3.0 and 0.25 becomes 0.5.
    if (!valueOf(variant, DBUS_TYPE_DOUBLE, factor) || !std::isfinite(factor) || factor <= 0)
      return false;
    settings.textScale = std::clamp(factor, 0.5, 3.0);
  } else if (space == "org.gnome.desktop.peripherals.mouse" && key == "double-click") {
    dbus_int32_t ms = 0;
    if (!valueOf(variant, DBUS_TYPE_INT32, ms) || ms <= 0) return false;
    // 400 is taken as it is and 9000 becomes 5000; 0 or less was refused above.
    settings.doublePress.time = std::chrono::milliseconds(std::min(ms, 5000));
  } else {
    return false;
  }
  return !(settings == was);
}

bool applyReadAllReply(DesktopSettings& settings, DBusMessage* reply) {
  DBusMessageIter spaces;
  // The init call returns false for a message without arguments.
  if (!dbus_message_iter_init(reply, &spaces) ||
      dbus_message_iter_get_arg_type(&spaces) != DBUS_TYPE_ARRAY)
    return false;
  bool changed = false;
  DBusMessageIter space;
  dbus_message_iter_recurse(&spaces, &space);
  // At the end of the array the type reads as invalid, which ends the loop.
  for (; dbus_message_iter_get_arg_type(&space) == DBUS_TYPE_DICT_ENTRY;
       dbus_message_iter_next(&space)) {
    DBusMessageIter entry, keys;
    dbus_message_iter_recurse(&space, &entry);
    // A malformed entry costs only itself; the loop goes on with the next one.
    if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
    std::string name = stringIn(&entry);
    if (!dbus_message_iter_next(&entry) ||
        dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_ARRAY)
      continue;
    dbus_message_iter_recurse(&entry, &keys);
    for (; dbus_message_iter_get_arg_type(&keys) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&keys)) {
      DBusMessageIter pair;
      dbus_message_iter_recurse(&keys, &pair);
      if (dbus_message_iter_get_arg_type(&pair) != DBUS_TYPE_STRING) continue;
      std::string key = stringIn(&pair);
      // The call stands on the right of |=, which does not short-circuit, so later settings are
      // still applied after one has changed.
      if (dbus_message_iter_next(&pair)) changed |= applySetting(settings, name, key, &pair);
    }
  }
  return changed;
}

// Expects a space, a key and a variant in this order. The variant's type is checked in
// applySetting(), which knows what each key holds.
bool applySettingChanged(DesktopSettings& settings, DBusMessage* signal) {
  DBusMessageIter args;
  if (!dbus_message_iter_init(signal, &args) ||
      dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_STRING)
    return false;
  std::string space = stringIn(&args);
  if (!dbus_message_iter_next(&args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_STRING)
    return false;
  std::string key = stringIn(&args);
  if (!dbus_message_iter_next(&args)) return false;
  return applySetting(settings, space, key, &args);
}

}  // namespace canvas::detail::wayland
