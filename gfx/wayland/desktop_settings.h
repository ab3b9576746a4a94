// The desktop's settings that the kit's title bar follows, as the XDG
// desktop portal's Settings interface gives them: the dark or light style,
// the window manager's button layout, the text scaling factor and the
// double press's time. Where nothing answers, the kit's own.
#pragma once

#include <chrono>
#include <string_view>

#include "gfx/wayland/title_bar.h"

typedef struct DBusMessageIter DBusMessageIter;
typedef struct DBusMessage DBusMessage;

namespace canvas::detail::wayland {

// Two presses of the title bar this close in time and place are a double
// press: GTK's defaults, and the only place the frame takes them from.
struct DoublePress {
  std::chrono::milliseconds time{400};
  double distance = 5;  // in surface coordinates, along each axis
  bool operator==(const DoublePress&) const = default;
};

struct DesktopSettings {
  TitleStyle style = TitleStyle::Own;
  ButtonLayout buttons = standardButtons();
  double textScale = 1;
  DoublePress doublePress;
  bool operator==(const DesktopSettings&) const = default;
};

// One setting from the portal, its value in a variant: false for one the
// bar does not follow, or of a type it does not expect.
bool applySetting(DesktopSettings& settings, std::string_view space, std::string_view key,
                  DBusMessageIter* variant);
// The reply to ReadAll (a{sa{sv}}) and the SettingChanged signal (ssv):
// whether they changed anything.
bool applyReadAllReply(DesktopSettings& settings, DBusMessage* reply);
bool applySettingChanged(DesktopSettings& settings, DBusMessage* signal);

}  // namespace canvas::detail::wayland
