// The desktop's settings as the XDG desktop portal sends them over D-Bus:
// ReadAll's reply and SettingChanged's signal, read into what the title
// bar follows.
#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "gfx/wayland/desktop_settings.h"

using namespace canvas::detail::wayland;

namespace {

using Message = std::unique_ptr<DBusMessage, decltype(&dbus_message_unref)>;
using Append = std::function<void(DBusMessageIter*)>;

// Makes an Append that writes one variant holding a basic value. The type code and Value must
// agree, since libdbus reads as many bytes behind the pointer as the code implies. Callers
// therefore spell out the template argument: variantOf<double>(DBUS_TYPE_DOUBLE, 0) stores 0.0,
// where a deduced int would be too short.
template <typename Value>
Append variantOf(int type, Value value) {
  return [type, value](DBusMessageIter* into) {
    // The D-Bus signature of a basic type is its type code, so one character and a terminator are
    // enough. A container type would need a longer signature.
    char signature[2] = {static_cast<char>(type), 0};
    DBusMessageIter variant;
    dbus_message_iter_open_container(into, DBUS_TYPE_VARIANT, signature, &variant);
    // libdbus takes the address of the value, which for a string means the address of the char
    // pointer. The closure holds the pointer and not the text, so the string must live until the
    // closure has run.
    dbus_message_iter_append_basic(&variant, type, &value);
    // The parent iterator must not be appended to while the variant is open, so it is closed
    // before the caller goes on.
    dbus_message_iter_close_container(into, &variant);
  };
}

// Builds the signal in memory with the arguments in their fixed order: namespace, key, then the
// variant that the value callback appends.
Message settingChanged(const char* space, const char* key, const Append& value) {
  // The unique_ptr owns the one reference the new message starts with, and returning it hands that
  // reference to the caller.
  Message signal(dbus_message_new_signal("/org/freedesktop/portal/desktop",
                                         "org.freedesktop.portal.Settings", "SettingChanged"),
                 dbus_message_unref);
  DBusMessageIter args;
  dbus_message_iter_init_append(signal.get(), &args);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &space);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &key);
  value(&args);
  return signal;
}

// Rows marked false also check that the settings keep their defaults. The text scale shows two
// kinds of bad number: 40 is brought down to 3 and counts as a change, while 0 is refused and
// leaves 1.
TEST(WaylandDesktopSettings, EachChangedSettingOfItsTypeChangesTheBar) {
  const char* leftButtons = "close,minimize,maximize:appmenu";
  struct Case {
    const char* space;
    const char* key;
    Append value;
    // What applySettingChanged must return for this row.
    bool changes;
    std::function<bool(const DesktopSettings&)> holds;
  } cases[] = {
      {"org.freedesktop.appearance", "color-scheme", variantOf<dbus_uint32_t>(DBUS_TYPE_UINT32, 1),
       true, [](auto& s) { return s.style == TitleStyle::Dark; }},
      {"org.freedesktop.appearance", "color-scheme", variantOf<dbus_uint32_t>(DBUS_TYPE_UINT32, 2),
       true, [](auto& s) { return s.style == TitleStyle::Light; }},
      // "No preference" is the kit's own look, which it already has.
      {"org.freedesktop.appearance", "color-scheme", variantOf<dbus_uint32_t>(DBUS_TYPE_UINT32, 0),
       false, [](auto& s) { return s.style == TitleStyle::Own; }},
      // A value of another type is passed over.
      {"org.freedesktop.appearance", "color-scheme", variantOf<dbus_int32_t>(DBUS_TYPE_INT32, 1),
       false, [](auto& s) { return s.style == TitleStyle::Own; }},
      {"org.gnome.desktop.wm.preferences", "button-layout",
       variantOf<const char*>(DBUS_TYPE_STRING, leftButtons), true,
       [](auto& s) { return s.buttons == parseButtonLayout("close,minimize,maximize:"); }},
      {"org.gnome.desktop.interface", "text-scaling-factor",
       variantOf<double>(DBUS_TYPE_DOUBLE, 1.5), true, [](auto& s) { return s.textScale == 1.5; }},
      {"org.gnome.desktop.interface", "text-scaling-factor",
       variantOf<double>(DBUS_TYPE_DOUBLE, 40.0), true, [](auto& s) { return s.textScale == 3; }},
      {"org.gnome.desktop.interface", "text-scaling-factor", variantOf<double>(DBUS_TYPE_DOUBLE, 0),
       false, [](auto& s) { return s.textScale == 1; }},
      {"org.gnome.desktop.peripherals.mouse", "double-click",
       variantOf<dbus_int32_t>(DBUS_TYPE_INT32, 250), true,
       [](auto& s) { return s.doublePress.time == std::chrono::milliseconds(250); }},
      {"org.gnome.desktop.peripherals.mouse", "double-click",
       variantOf<dbus_int32_t>(DBUS_TYPE_INT32, -5), false,
       [](auto& s) { return s.doublePress == DoublePress{}; }},
      // The same key in another namespace is not the bar's.
      {"org.gnome.desktop.interface", "color-scheme", variantOf<dbus_uint32_t>(DBUS_TYPE_UINT32, 1),
       false, [](auto& s) { return s == DesktopSettings{}; }},
  };
  for (const Case& c : cases) {
    // Fresh defaults for each row. With shared settings the first row would leave the style Dark,
    // and the later "no preference" row would then have something to change.
    DesktopSettings settings;
    Message signal = settingChanged(c.space, c.key, c.value);
    EXPECT_EQ(applySettingChanged(settings, signal.get()), c.changes) << c.space << " " << c.key;
    EXPECT_TRUE(c.holds(settings)) << c.space << " " << c.key;
  }
}

// ReadAll's a{sa{sv}}: every namespace's keys read, others passed over.
TEST(WaylandDesktopSettings, ReadAllsReplyGivesEverySetting) {
  Message reply(dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN), dbus_message_unref);
  DBusMessageIter args, spaces;
  dbus_message_iter_init_append(reply.get(), &args);
  // The signature given here is that of one element, without the array's own "a": a dict entry
  // from a namespace to its a{sv}.
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sa{sv}}", &spaces);
  // Appends one namespace with its keys to the open outer array, so it can be called until spaces
  // is closed below. Containers close innermost first: pair, values, entry.
  auto addSpace = [&](const char* space,
                      std::initializer_list<std::pair<const char*, Append>> keys) {
    DBusMessageIter entry, values;
    // A dict entry is opened with no signature, because the enclosing array has already fixed the
    // types of its key and value.
    dbus_message_iter_open_container(&spaces, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &space);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_ARRAY, "{sv}", &values);
    for (const auto& [key, value] : keys) {
      DBusMessageIter pair;
      dbus_message_iter_open_container(&values, DBUS_TYPE_DICT_ENTRY, nullptr, &pair);
      dbus_message_iter_append_basic(&pair, DBUS_TYPE_STRING, &key);
      value(&pair);
      dbus_message_iter_close_container(&values, &pair);
    }
    dbus_message_iter_close_container(&entry, &values);
    dbus_message_iter_close_container(&spaces, &entry);
  };
  // The cursor size comes before the text scale in the same namespace, so the reader has to go on
  // past a key it does not use to find 1.25.
  addSpace("org.gnome.desktop.interface",
           {{"cursor-size", variantOf<dbus_int32_t>(DBUS_TYPE_INT32, 24)},
            {"text-scaling-factor", variantOf<double>(DBUS_TYPE_DOUBLE, 1.25)}});
  addSpace("org.gnome.desktop.wm.preferences",
           {{"button-layout", variantOf<const char*>(DBUS_TYPE_STRING, "appmenu:close")}});
  addSpace("org.freedesktop.appearance",
           {{"color-scheme", variantOf<dbus_uint32_t>(DBUS_TYPE_UINT32, 1)}});
  dbus_message_iter_close_container(&args, &spaces);

  DesktopSettings settings;
  EXPECT_TRUE(applyReadAllReply(settings, reply.get()));
  EXPECT_EQ(settings.style, TitleStyle::Dark);
  // Nothing at the left and close at the right: "appmenu" before the colon gives no button.
  EXPECT_EQ(settings.buttons, (ButtonLayout{{}, {TitlePart::Close}}));
  EXPECT_EQ(settings.textScale, 1.25);
  // The reply has no double-click key, so this setting must keep its default while its neighbours
  // change.
  EXPECT_EQ(settings.doublePress, DoublePress{});
  // An empty reply (a portal without these settings) leaves the kit's own.
  Message empty(dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN), dbus_message_unref);
  DesktopSettings untouched;
  // This message has no arguments at all, not even an empty array, so the reader must cope with a
  // missing first argument and report no change.
  EXPECT_FALSE(applyReadAllReply(untouched, empty.get()));
  EXPECT_EQ(untouched, DesktopSettings{});
}

}  // namespace
