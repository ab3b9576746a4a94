#include "gfx/a11y/access.h"

#include <atk-bridge.h>
#include <atk/atk.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "gfx/a11y/atk_nodes.h"
#include "gfx/a11y/bus_address.h"
#include "gfx/a11y/bus_watch.h"
#include "gfx/a11y/key_handoff.h"
#include "gfx/a11y/mirror.h"
#include "gfx/a11y/poll_seam.h"
#include "gfx/a11y/window_controls.h"

namespace canvas::detail::a11y {
namespace {

// The objects that a bus is shown, the application and the mirror of
// the screen below it.
struct Shown {
  AtkObject* application = nullptr;
  std::unique_ptr<Mirror> mirror;
};

struct Bus {
  Host host;
  std::string title;
  Shown shown;
  // The objects of buses gone, kept unused: see retireObjects.
  std::vector<Shown> retired;
  bool activatePending = false;  // the window is to say it has the keyboard
  // Asks again where the bus is once the one served has gone; none where
  // the environment named the bus.
  std::unique_ptr<BusWatch> watch;
  bool bridged = false;  // the bridge serves the objects on the bus at address
  std::string address;
  std::unique_ptr<KeyHandoff> keys;
  bool answered = false;  // a key's answer came since the backend last asked
  GMainContext* context = nullptr;
  std::vector<GPollFD> polled;
  gint priority = 0;
  std::size_t first = 0;  // where the bus's descriptors start in the backend's poll
  bool prepared = false;
};

// Never destroyed, as the kit is not: the program ends by std::exit.
Bus* bus = nullptr;

AtkObject* root() { return bus ? bus->shown.application : nullptr; }
const gchar* toolkitName() { return "Letrivo canvas kit"; }
const gchar* toolkitVersion() { return "1.0"; }

void clickAt(double x, double y) {
  int px = static_cast<int>(x), py = static_cast<int>(y);
  bus->host.input->push(pressEvent(px, py));
  bus->host.input->push(releaseEvent(px, py));
}

void answerKey(std::uint64_t ticket, bool consumed) {
  bus->host.input->answerKey(ticket, consumed);
  bus->answered = true;
}

void syncTree() {
  if (!bus->shown.mirror) return;  // between buses
  Mirror& mirror = *bus->shown.mirror;
  if (std::optional<Node> tree = bus->host.changedTree()) {
    setUnitScale(bus->host.scale());
    appendWindowControls(*tree);
    mirror.update(*tree);
  }
  // The game's window has the keyboard when it comes onto a bus.
  if (bus->activatePending && mirror.frame()) {
    g_signal_emit_by_name(mirror.frame(), "activate");
    bus->activatePending = false;
  }
  if (bus->host.idling()) mirror.announce(bus->host.takeAnnouncements());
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

// Drops the bridge's criticals that hold the text given as data, which
// say nothing to the player; GLib's others go on.
void dropBridgeNoise(const gchar* domain, GLogLevelFlags level, const gchar* message,
                     gpointer noise) {
  const char* dropped = static_cast<const char*>(noise);
  if (message && std::string_view(message).find(dropped) != std::string_view::npos) return;
  g_log_default_handler(domain, level, message, nullptr);
}

// Shows the screen to a bus anew, with objects no bus has seen yet.
void showObjects() {
  bus->shown.application = makeAtkApplication(bus->title.c_str());
  bus->shown.mirror = std::make_unique<Mirror>(bus->shown.application);
  bus->host.showTreeAgain();
  syncTree();
}

// The bridge of at-spi2-core 2.55 to 2.58, letting go of its bus, leaves a
// weak reference to its freed cache on each object it showed: an object
// freed later would call into that cache. And a bridge started anew would
// take the numbers that the last one left on the objects for its own. So
// a bus gone keeps its objects, unused, for the rest of the game, and the
// next one is shown objects of its own; a bus is lost seldom, and a
// screen's objects are a few hundred small ones.
void retireObjects() {
  bus->retired.push_back(std::move(bus->shown));
  bus->shown = {};
}

// That bridge also says so on the terminal, once for each object it showed.
void stopBridge() {
  guint quiet = g_log_set_handler("GLib-GObject", G_LOG_LEVEL_CRITICAL, dropBridgeNoise,
                                  const_cast<char*>("g_object_weak_unref"));
  atk_bridge_adaptor_cleanup();
  g_log_remove_handler("GLib-GObject", quiet);
}

bool startBridge(const std::string& address) {
  // The bridge finds the bus from here; asking the session bus again would
  // cost a second round trip.
  setenv("AT_SPI_BUS_ADDRESS", address.c_str(), 1);
  return atk_bridge_adaptor_init(nullptr, nullptr) == 0;
}

bool attach(const std::string& address) {
  if (!bus->shown.mirror) showObjects();
  if (!startBridge(address)) return false;
  bus->bridged = true;
  bus->address = address;
  bus->keys = KeyHandoff::open(address, bus->context, answerKey);
  if (bus->keys) {
    bus->host.input->listenToKeys(
        [](const KeyStroke& stroke, std::uint64_t ticket) { bus->keys->send(stroke, ticket); });
  }
  bus->activatePending = true;
  syncTree();
  return true;
}

// The bus has gone: the keys go straight to the game, and the bridge lets
// go of its connection, so that it can make one to the next bus.
void detach() {
  bus->host.input->stopListening();
  bus->keys.reset();
  stopBridge();
  retireObjects();
  bus->bridged = false;
}

// A launcher's bus is the one every screen reader started from now on
// comes to, so the game follows it there, even from a bus still running.
void busFound(const std::string& address) {
  if (bus->bridged && bus->keys && bus->keys->connected() && address == bus->address) return;
  if (bus->bridged) detach();
  attach(address);
}

void noticeLostBus() {
  if (bus->bridged && bus->keys && !bus->keys->connected()) detach();
}

}  // namespace

void connect(const std::string& title, Host host) {
  if (bus || accessibilityRefused()) return;
  GMainContext* context = g_main_context_default();
  std::unique_ptr<BusWatch> watch;
  std::optional<std::string> address = givenBusAddress();
  if (!address) {
    watch = BusWatch::open(context, busFound);
    if (watch) address = watch->firstAddress();
  }
  if (!address) return;
  bus = new Bus;
  bus->host = std::move(host);
  bus->title = title;
  bus->watch = std::move(watch);
  // The bridge of at-spi2-core 2.46 frees the property list of each screen
  // reader's event listener as the listener goes, and that list is null for
  // Orca's: a GLib critical on the terminal for each, at the latest when the
  // game ends.
  g_log_set_handler("GLib", G_LOG_LEVEL_CRITICAL, dropBridgeNoise,
                    const_cast<char*>("g_ptr_array_unref"));
  bus->context = context;
  g_main_context_acquire(bus->context);
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = root;
  util->get_toolkit_name = toolkitName;
  util->get_toolkit_version = toolkitVersion;
  // No key listener is offered to the bridge: it would await each key's
  // answer in a loop of its own, and after the bus went away it ends the
  // program inside libdbus. Keys go by the kit's own connection instead.
  setClickHandler(clickAt);
  setScreenOrigin(bus->host.screenOrigin);
  // Without a bridge the objects stay, and nothing serves them until a
  // new bus is found.
  if (!attach(*address) && !bus->watch) {
    delete bus;
    bus = nullptr;
  }
}

bool busConnected() { return bus != nullptr; }

bool keysAnswered() { return bus && std::exchange(bus->answered, false); }

void addBusToPoll(std::vector<pollfd>& fds, int& timeoutMs) {
  if (!bus) return;
  noticeLostBus();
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
