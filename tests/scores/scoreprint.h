// Readable failure messages for table entries.
#pragma once

#include <ostream>

#include "scores/table.h"

inline void PrintTo(const score& entry, std::ostream* out) {
  *out << '"' << entry.name << "\" " << entry.s;
}
