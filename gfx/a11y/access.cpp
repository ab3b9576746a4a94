#include "gfx/a11y/access.h"

#include <atk-bridge.h>
#include <atk/atk.h>

#include <cstdlib>
#include <memory>

#include "gfx/a11y/atk_nodes.h"
#include "gfx/a11y/bus_address.h"
#include "gfx/a11y/mirror.h"
#include "gfx/a11y/poll_seam.h"
#include "gfx/a11y/scene_tree.h"
#include "gfx/kit.h"

namespace canvas::detail::a11y {
namespace {

struct Bus {
  AtkObject* application = nullptr;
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
  if (!k.sceneChanged || k.frameDepth > 0 || !k.raster) return;
  k.sceneChanged = false;
  setUnitScale(k.raster->scale());
  bus->mirror->update(sceneTree());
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

}  // namespace

void connect(const std::string& title) {
  if (bus) return;
  std::optional<std::string> address = accessibilityBusAddress();
  if (!address) return;
  // The bridge finds the bus from here; asking the session bus again would
  // cost a second round trip.
  setenv("AT_SPI_BUS_ADDRESS", address->c_str(), 1);
  bus = new Bus;
  bus->context = g_main_context_default();
  g_main_context_acquire(bus->context);
  bus->application = makeAtkApplication(title.c_str());
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = root;
  util->get_toolkit_name = toolkitName;
  util->get_toolkit_version = toolkitVersion;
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
