#include "scores/recordtable.h"

// The whole read-place-write runs under the lock, so a game that finishes
// while another is writing waits and then places its score in the new table.
// A score that takes no place leaves the file as it was, byte for byte.
recorded recordintable(const std::string& path, int level, const score& newcomer, lockpause pause,
                       std::string& cause) {
  tablepath at;
  if (!tablefilefor(path, at, cause)) return recorded::failed;
  writeway way = waytowrite(at, cause);
  if (way == writeway::nowhere) return recorded::notrecorded;
  if (way == writeway::refused) return recorded::failed;
  tablelock lock(path, way, pause, cause);
  if (!lock.held()) return recorded::failed;
  scoretable table;
  if (!readlocked(lock, table, cause)) return recorded::failed;
  if (!placescore(table, level, newcomer)) return recorded::noplace;
  return savetable(lock, formattable(table), way, cause) ? recorded::placed : recorded::failed;
}
