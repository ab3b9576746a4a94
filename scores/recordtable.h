// One game's score placed in the table file: the read, the place and the
// write under the lock, with no screen involved, so that a test or a fuzz
// target can run it on a real file.
#pragma once

#include <string>

#include "scores/table.h"
#include "scores/tablefile.h"

enum class recorded {
  placed,
  noplace,      // the score ranks below all three; the file is as it was
  notrecorded,  // there is no table and none can be made or written; cause says why
  busy,         // another process kept the lock for the whole wait; the file is as it was
  failed,       // cause says why; the file is as it was
};

// Waits at most waitseconds for the lock; 0 makes one try.
recorded recordintable(const std::string& path, int level, const score& newcomer, lockpause pause,
                       std::string& cause, double waitseconds = lockwaitseconds);
