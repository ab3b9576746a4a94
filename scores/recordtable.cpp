#include "scores/recordtable.h"

#include "scores/replacefile.h"

namespace {

recorded lockfailure(lockstate state) {
  switch (state) {
    case lockstate::busy:
      return recorded::busy;
    case lockstate::nowhere:
      return recorded::notrecorded;
    default:
      return recorded::failed;
  }
}

}  // namespace

// The whole read-place-write runs under the lock, so a game that finishes
// while another is writing waits and then places its score in the new table.
// A score that takes no place leaves the file as it was, byte for byte.
recorded recordintable(const std::string& path, int level, const score& newcomer, lockpause pause,
                       std::string& cause, double waitseconds) {
  tablepath at;
  if (!tablefilefor(path, at, cause)) return recorded::failed;
  writeway way = waytowrite(at, cause);
  if (way == writeway::nowhere) return recorded::notrecorded;
  if (way == writeway::refused) return recorded::failed;
  tablelock lock(path, way, pause, waitseconds, cause);
  if (!lock.held()) return lockfailure(lock.state());
  if (way == writeway::replace) removeleftovers(lock.file());
  scoretable table;
  if (!readlocked(lock, table, cause)) return recorded::failed;
  if (!placescore(table, level, newcomer)) return recorded::noplace;
  if (savetable(lock, formattable(table), way, cause)) return recorded::placed;
  // A missing table is no failure: the one made only to be locked goes again.
  if (!lock.made()) return recorded::failed;
  lock.removemade();
  return recorded::notrecorded;
}
