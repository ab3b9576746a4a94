// "Highscores.txt" on disk: reading it, deciding whether and how the game
// may write it, and the lock that keeps two games from updating it at once.
// Only a regular file is ever opened, so a FIFO, socket or device in its
// place cannot block the game or be written to. A symbolic link is followed
// only where tablelink.h says, and whatever is opened is the very file that
// was looked at, never a link or a file swapped in after the look.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <string>

#include "scores/table.h"
#include "scores/tablelink.h"

inline constexpr const char* scorefilename = "Highscores.txt";

enum class readstatus { read, missing, failed };

// Reads the table at path, or at the file a link there leads to. A missing file gives an empty
// table; any other failure, something other than a regular file included, sets cause to the file
// name and the reason.
readstatus loadtable(const std::string& path, scoretable& table, std::string& cause);

// How the table can be written. The permission bits are checked as well as
// access, because root would write a file its owner made read-only.
enum class writeway {
  replace,  // a new file renamed over the old one, or made where none is
  inplace,  // the folder is read-only but the file itself may be written
  refused,  // cause says why
  nowhere,  // there is no table and the folder takes no new one; cause says why
};
writeway waytowrite(const tablepath& table, std::string& cause);

// The longest wait for the lock, in seconds of real time, unless the caller
// gives its own.
inline constexpr double lockwaitseconds = 5;
inline constexpr const char* lockbusycause = "the score table's lock is kept by another process";

// Runs between tries of the lock, null for none: the game keeps its window
// alive there, and gfx/canvas.h says what closing it or a signal does then.
using lockpause = void (*)();

enum class lockstate {
  held,
  busy,     // another process kept the lock for the whole wait
  nowhere,  // there was no table, and none can be made to lock (a full disk)
  failed,   // cause says why
};

// Holds an exclusive lock on the table at path for its lifetime, by the one
// rule every game follows whatever it may create in the folder: first the
// lock file beside the table where there is one to be had, then always the
// table itself, which a game that has no lock file to open still takes. A
// lock file planted as something else than a regular file, one this player
// may not open, or one that is the table itself (a hard link to it, whose
// lock would stand in the way of the table's own), is passed by. The table
// is made empty if it is missing and may be made (writeway replace), so that
// there is a file to lock. A table replaced by another game while this one
// waited is no longer the table, so the lock is then taken on the new one;
// the lock is held only once the table at path is the file locked. Every try
// of a lock is a non-blocking one; waitseconds 0 makes one try of each.
class tablelock {
 public:
  tablelock(const std::string& path, writeway way, lockpause pause, double waitseconds,
            std::string& cause);
  ~tablelock();
  tablelock(const tablelock&) = delete;
  tablelock& operator=(const tablelock&) = delete;

  lockstate state() const { return state_; }
  bool held() const { return state_ == lockstate::held; }
  // The table, open for reading from its start, as it is while the lock is held.
  int table() const { return table_; }
  const std::string& file() const { return file_; }
  const struct stat& info() const { return info_; }
  // This game made the table, empty, to lock it.
  bool made() const { return made_; }
  // Removes the table this game made, while it is still empty and still the
  // table: a game that could write nothing into it leaves no table behind.
  void removemade();

 private:
  bool locktable(const std::string& path, writeway way, std::chrono::steady_clock::time_point until,
                 lockpause pause, std::string& cause);
  void passlockfileif(const struct stat& table);

  lockstate state_ = lockstate::failed;
  int lockfile_ = -1;
  int table_ = -1;
  bool made_ = false;
  std::string file_;
  struct stat info_ {};
};

// Reads the table through the lock.
bool readlocked(const tablelock& lock, scoretable& table, std::string& cause);

// Writes text as the locked table the way given, falling back to writing in
// place when the folder turns out not to allow a rename over the file, or the
// new file cannot keep the old one's owner and group.
bool savetable(const tablelock& lock, const std::string& text, writeway way, std::string& cause);

std::string lockfilefor(const std::string& path);
