// The desktop's settings read from the XDG desktop portal on the session
// bus, at start and again on each SettingChanged, over a libdbus
// connection of the window's own whose descriptor the window's one poll
// watches: nothing is waited for, and an idle window wakes only when a
// setting changes. Without a session bus or a portal, the kit's own look;
// a portal that starts later is read as it comes.
#pragma once

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "gfx/wayland/desktop_settings.h"

typedef struct DBusConnection DBusConnection;
typedef struct DBusWatch DBusWatch;

namespace canvas::detail::wayland {

class PortalSettings {
 public:
  // Asks for the settings; changed is called from serve with each change.
  explicit PortalSettings(std::function<void(const DesktopSettings&)> changed);
  ~PortalSettings();
  PortalSettings(const PortalSettings&) = delete;
  PortalSettings& operator=(const PortalSettings&) = delete;

  const DesktopSettings& settings() const { return settings_; }
  // Whether the first answer came, or none can come.
  bool answered() const { return answered_; }
  // The entry for the window's poll: descriptor -1 where there is nothing
  // to wait for.
  pollfd pollEntry() const;
  // After that poll, with what it found.
  void serve(short revents);

 private:
  void handle(struct DBusMessage* message);
  void disconnect();

  std::function<void(const DesktopSettings&)> changed_;
  DesktopSettings settings_;
  DBusConnection* connection_ = nullptr;
  std::vector<DBusWatch*> watches_;
  std::uint32_t readAllSerial_ = 0;
  bool answered_ = true;
};

}  // namespace canvas::detail::wayland
