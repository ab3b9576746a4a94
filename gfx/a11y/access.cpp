#include "gfx/a11y/access.h"

#include <atk-bridge.h>
#include <atk/atk.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "gfx/a11y/atk_nodes.h"
#include "gfx/a11y/bus_address.h"
#include "gfx/a11y/mirror.h"
#include "gfx/a11y/poll_seam.h"
#include "gfx/a11y/scene_tree.h"
#include "gfx/a11y/window_controls.h"
#include "gfx/kit.h"

namespace canvas::detail::a11y {
namespace {

struct KeyListener {
  guint id;
  AtkKeySnoopFunc listener;
  gpointer data;
};

struct Bus {
  AtkObject* application = nullptr;
  std::vector<KeyListener> keyListeners;
  guint nextListener = 1;
  std::unique_ptr<Mirror> mirror;
  GMainContext* context = nullptr;
  std::vector<GPollFD> polled;
  gint priority = 0;
  std::size_t first = 0;  // where the bus's descriptors start in the backend's poll
  bool prepared = false;
};

// Never destroyed, as the kit is not: the program ends by std::exit.
Bus* bus = nullptr;

AtkObject* root() { return bus ? bus->application : nullptr; }
const gchar* toolkitName() { return "Letrivo canvas kit"; }
const gchar* toolkitVersion() { return "1.0"; }

guint addKeyListener(AtkKeySnoopFunc listener, gpointer data) {
  bus->keyListeners.push_back({bus->nextListener, listener, data});
  return bus->nextListener++;
}

void removeKeyListener(guint id) {
  std::erase_if(bus->keyListeners, [id](const KeyListener& each) { return each.id == id; });
}

struct KeyName {
  int key;
  guint keysym;
  const char* name;
};

// X11's keysyms and their names, which screen readers know keys by.
constexpr KeyName kNamedKeys[] = {
    {KeyUp, 0xff52, "Up"},         {KeyDown, 0xff54, "Down"},
    {KeyLeft, 0xff51, "Left"},     {KeyRight, 0xff53, "Right"},
    {KeyHome, 0xff50, "Home"},     {KeyEnd, 0xff57, "End"},
    {KeyTab, 0xff09, "Tab"},       {KeyBackTab, 0xfe20, "ISO_Left_Tab"},
    {KeyEscape, 0xff1b, "Escape"},
};

// The keysym and its name for a key; false for one a screen reader is not
// told of (a byte of a character beyond ASCII, Shift let go).
bool keysymOf(const XKeyEvent& key, guint& keysym, std::string& name) {
  for (const KeyName& named : kNamedKeys) {
    if (key.key == named.key) {
      keysym = named.keysym;
      name = named.name;
      return true;
    }
  }
  auto ch = static_cast<unsigned char>(key.ch);
  if (ch == 13 || ch == 8) {
    keysym = ch == 13 ? 0xff0d : 0xff08;
    name = ch == 13 ? "Return" : "BackSpace";
    return true;
  }
  if (ch < 0x20 || ch > 0x7e) return false;
  keysym = ch;
  name = ch == ' ' ? "space" : std::string(1, static_cast<char>(ch));
  return true;
}

void clickAt(double x, double y) {
  Kit& k = kit();
  int px = static_cast<int>(x), py = static_cast<int>(y);
  k.input.push(pressEvent(px, py));
  k.input.push(releaseEvent(px, py));
}

// Outside a frame only: a frame's changes are shown together, and the tree
// shows them together too.
void syncTree() {
  Kit& k = kit();
  if (k.frameDepth > 0 || !k.raster) return;
  if (k.sceneChanged) {
    k.sceneChanged = false;
    setUnitScale(k.raster->scale());
    Node tree = sceneTree(k.scene, *k.raster, k.title);
    appendWindowControls(tree);
    bus->mirror->update(tree);
  }
  if (k.idling) bus->mirror->announce(std::exchange(k.announcements, {}));
}

// A poll prepared but not checked (a backend that left its wait by
// std::exit never comes back) is checked as one that found nothing.
void finishPrepared() {
  if (!bus->prepared) return;
  for (GPollFD& fd : bus->polled) fd.revents = 0;
  g_main_context_check(bus->context, bus->priority, bus->polled.data(),
                       static_cast<gint>(bus->polled.size()));
  bus->prepared = false;
}

// The bridge of at-spi2-core 2.46 frees the property list of each screen
// reader's event listener as the listener goes, and that list is null for
// Orca's: a GLib critical on the terminal for each, at the latest when the
// game ends. That one says nothing to the player; GLib's others go on.
void dropBridgeNoise(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (message && std::string_view(message).find("g_ptr_array_unref") != std::string_view::npos)
    return;
  g_log_default_handler(domain, level, message, nullptr);
}

}  // namespace

void connect(const std::string& title) {
  if (bus) return;
  std::optional<std::string> address = accessibilityBusAddress();
  if (!address) return;
  // The bridge finds the bus from here; asking the session bus again would
  // cost a second round trip.
  setenv("AT_SPI_BUS_ADDRESS", address->c_str(), 1);
  bus = new Bus;
  g_log_set_handler("GLib", G_LOG_LEVEL_CRITICAL, dropBridgeNoise, nullptr);
  bus->context = g_main_context_default();
  g_main_context_acquire(bus->context);
  bus->application = makeAtkApplication(title.c_str());
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = root;
  util->get_toolkit_name = toolkitName;
  util->get_toolkit_version = toolkitVersion;
  util->add_key_event_listener = addKeyListener;
  util->remove_key_event_listener = removeKeyListener;
  setClickHandler(clickAt);
  bus->mirror = std::make_unique<Mirror>(bus->application);
  kit().sceneChanged = true;
  syncTree();
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
    // No bridge: the objects stay, and nothing serves them.
    delete bus;
    bus = nullptr;
    return;
  }
  // The game's window has the keyboard when it opens.
  g_signal_emit_by_name(bus->mirror->frame(), "activate");
}

bool busConnected() { return bus != nullptr; }

void keyTaken(const XEvent& event) {
  if (!bus || bus->keyListeners.empty() || event.type != KeyPress || event.xkey.repeat) return;
  guint keysym = 0;
  std::string name;
  if (!keysymOf(event.xkey, keysym, name)) return;
  std::string typed = event.xkey.ch > 0x20 ? std::string(1, event.xkey.ch) : name;
  AtkKeyEventStruct key{};
  constexpr guint kShiftMask = 1;  // X11's
  key.state = event.xkey.shift ? kShiftMask : 0;
  key.keyval = keysym;
  key.string = typed.data();
  key.length = static_cast<gint>(typed.size());
  key.timestamp = static_cast<guint32>(g_get_monotonic_time() / 1000);
  // A copy: a listener may remove itself.
  std::vector<KeyListener> listeners = bus->keyListeners;
  for (gint type : {ATK_KEY_EVENT_PRESS, ATK_KEY_EVENT_RELEASE}) {
    key.type = type;
    for (const KeyListener& each : listeners) each.listener(&key, each.data);
  }
}

void addBusToPoll(std::vector<pollfd>& fds, int& timeoutMs) {
  if (!bus) return;
  syncTree();
  finishPrepared();
  bool ready = g_main_context_prepare(bus->context, &bus->priority);
  gint glibTimeout = -1;
  gint wanted = 0;
  for (;;) {
    wanted = g_main_context_query(bus->context, bus->priority, &glibTimeout, bus->polled.data(),
                                  static_cast<gint>(bus->polled.size()));
    if (wanted <= static_cast<gint>(bus->polled.size())) break;
    bus->polled.resize(static_cast<std::size_t>(wanted));
  }
  bus->polled.resize(static_cast<std::size_t>(wanted));
  bus->first = fds.size();
  for (const GPollFD& fd : bus->polled) {
    fds.push_back({fd.fd, static_cast<short>(fd.events), 0});
  }
  bus->prepared = true;
  if (ready) {
    timeoutMs = 0;
  } else if (glibTimeout >= 0 && (timeoutMs < 0 || glibTimeout < timeoutMs)) {
    timeoutMs = glibTimeout;
  }
}

void serveBus(const std::vector<pollfd>& fds) {
  if (!bus || !bus->prepared) return;
  for (std::size_t i = 0; i < bus->polled.size(); ++i) {
    std::size_t at = bus->first + i;
    bus->polled[i].revents = at < fds.size() ? static_cast<gushort>(fds[at].revents) : 0;
  }
  bus->prepared = false;
  if (g_main_context_check(bus->context, bus->priority, bus->polled.data(),
                           static_cast<gint>(bus->polled.size())))
    g_main_context_dispatch(bus->context);
}

void serveBusNow() {
  if (!bus) return;
  std::vector<pollfd> fds;
  int timeoutMs = 0;
  addBusToPoll(fds, timeoutMs);
  poll(fds.data(), fds.size(), 0);
  serveBus(fds);
}

}  // namespace canvas::detail::a11y
