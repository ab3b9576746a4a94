// Where the accessibility bus is, asked of the session bus, and asked
// again whenever the bus's launcher comes back. A launcher ends with its
// bus's daemon, and the next screen reader to start brings up a new one,
// with a new bus at a new address: a game that kept to the first address
// would be out of every screen reader's reach from then on. The watch is
// one quiet descriptor in the game's poll, waking it only as the launcher
// comes or goes.
#pragma once

#include <glib.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace canvas::detail::a11y {

class BusWatch {
 public:
  using Found = std::function<void(const std::string& address)>;

  // None where no session bus runs. Asks for the bus's address at once,
  // waiting for the answer; a launcher that comes later is asked without
  // waiting, and its answer is told to found.
  static std::unique_ptr<BusWatch> open(GMainContext* context, Found found);
  ~BusWatch();
  BusWatch(const BusWatch&) = delete;
  BusWatch& operator=(const BusWatch&) = delete;

  // The first answer, if the session bus knew of an accessibility bus.
  const std::optional<std::string>& firstAddress() const;

  struct Impl;

 private:
  explicit BusWatch(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace canvas::detail::a11y
