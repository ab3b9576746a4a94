#include "scores/recordtable.h"

#include "scores/tablelink.h"

// The whole read-place-write runs under the lock, so a game that finishes
// while another is writing waits and then places its score in the new table.
// A score that takes no place leaves the file as it was, byte for byte.
recorded recordintable(const std::string& path, int level, const score& newcomer, lockpause pause,
                       std::string& cause) {
  std::string file;
  if (!tablefilefor(path, file, cause)) return recorded::failed;
  writeway way = waytowrite(file, cause);
  if (way == writeway::nowhere) return recorded::notrecorded;
  if (way == writeway::refused) return recorded::failed;
  tablelock lock(file, way, pause, cause);
  if (!lock.held()) return recorded::failed;
  if (lock.ontable()) way = writeway::inplace;
  scoretable table;
  if (loadtable(file, table, cause) == readstatus::failed) return recorded::failed;
  if (!placescore(table, level, newcomer)) return recorded::noplace;
  return savetable(file, formattable(table), way, cause) ? recorded::placed : recorded::failed;
}
