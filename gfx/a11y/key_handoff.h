// Each key goes to the screen reader as a toolkit hands it on, through the
// accessibility registry, which asks every reader listening for keys
// whether it takes it as its own command. The question is asked without
// waiting: the game goes on drawing and serving the bus, and the key acts
// in the game only once the answer came, and only if no reader took it. A
// reader busy saying the last key answers the next one late, and with the
// answers awaited one at a time, as atk-bridge awaits them, every key
// would wait for the reader to finish speaking the one before.
#pragma once

#include <glib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gfx/backend.h"

namespace canvas::detail::a11y {

class KeyHandoff {
 public:
  using Answer = std::function<void(std::uint64_t ticket, bool consumed)>;

  // None when the bus at the address cannot be reached.
  static std::unique_ptr<KeyHandoff> open(const std::string& address, GMainContext* context,
                                          Answer answer);
  ~KeyHandoff();
  KeyHandoff(const KeyHandoff&) = delete;
  KeyHandoff& operator=(const KeyHandoff&) = delete;

  // Asks about a pressed key, answered by ticket; a key let go (ticket 0)
  // is only told of. With the bus gone, every key is answered at once as
  // not taken.
  void send(const KeyStroke& stroke, std::uint64_t ticket);
  // False once the bus has gone away.
  bool connected() const;

  struct Impl;

 private:
  explicit KeyHandoff(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace canvas::detail::a11y
