// Two real players, ann and bob, who share the group players: the game run
// as each of them through setpriv, as an administrator would run it.
// Switching users needs root.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Ids that no account here needs to own: the kernel takes any number, and
// the files made by the tests are all that these users ever touch.
inline constexpr uid_t ann = 64101, bob = 64102;
inline constexpr gid_t players = 64100;

// The command line that runs command as user, in the group players, under
// umask.
inline std::string asuser(uid_t user, const std::string& command, const char* umask = "022") {
  return "setpriv --reuid=" + std::to_string(user) + " --regid=" + std::to_string(user) +
         " --groups=" + std::to_string(players) + " sh -c 'umask " + umask + "; exec " + command +
         "'";
}

inline int exitstatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// The game's end as user: record_as NAME LEVEL POINTS.
inline int recordas(uid_t user, const std::string& program, const std::string& name, int level,
                    int points, const char* umask = "022") {
  std::string command =
      program + " " + name + " " + std::to_string(level) + " " + std::to_string(points);
  return exitstatus(std::system(asuser(user, command, umask).c_str()));
}

// A test program copied where the other users may run it, since the build
// tree may be closed to them.
inline std::string runnablecopy(const std::string& from, const std::string& into) {
  std::string program = into + "/" + std::filesystem::path(from).filename().string();
  std::filesystem::copy_file(from, program, std::filesystem::copy_options::overwrite_existing);
  chmod(into.c_str(), 0755);
  chmod(program.c_str(), 0755);
  return program;
}
