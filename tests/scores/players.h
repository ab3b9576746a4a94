// Two real players, ann and bob, who share the group players: the game run
// as each of them through setpriv, as an administrator would run it.
// Switching users needs root.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "scorefolder.h"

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
inline int recordas(uid_t user, const std::string& program, const std::string& name,
                    int levelnumber, int points, const char* umask = "022") {
  std::string command =
      program + " " + name + " " + std::to_string(levelnumber) + " " + std::to_string(points);
  return exitstatus(std::system(asuser(user, command, umask).c_str()));
}

// A test program copied where the other users may run it, since the build
// tree may be closed to them. The leak checker's suppressions of a
// sanitizer build go along: the checker looks for them beside the program.
inline std::string runnablecopy(const std::string& from, const std::string& into) {
  namespace fs = std::filesystem;
  std::string program = into + "/" + fs::path(from).filename().string();
  fs::copy_file(from, program, fs::copy_options::overwrite_existing);
  chmod(into.c_str(), 0755);
  chmod(program.c_str(), 0755);
  fs::path suppressions = fs::path(from).parent_path() / "lsan.supp";
  if (fs::exists(suppressions)) {
    fs::copy_file(suppressions, into + "/lsan.supp", fs::copy_options::overwrite_existing);
    chmod((into + "/lsan.supp").c_str(), 0644);
  }
  return program;
}

// A process of user's that keeps a shared lock on file, as anyone who may
// read it can, until the test lets go.
struct keptlock {
  pid_t pid = -1;
  int release = -1;  // closing it lets the lock go
};

inline keptlock keepsharedlock(uid_t user, const std::string& file) {
  int out[2], in[2];
  // Closed on exec, so that no other process started meanwhile, such as the
  // game, keeps the lock from being let go.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) std::abort();
  const std::string command = asuser(user, "flock -s " + file + " sh -c \"echo held; read line\"");
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  char said[5] = {};
  bool held = read(out[0], said, 4) == 4 && std::string(said) == "held";
  close(out[0]);
  if (!held) std::abort();
  return {pid, in[1]};
}

inline void letgo(const keptlock& lock) {
  close(lock.release);
  waitpid(lock.pid, nullptr, 0);
}

// A score folder that ann and bob play in, with the game's end copied where
// they may run it.
class TwoPlayersFolder : public ScoreFolder {
 protected:
  void SetUp() override {
    ScoreFolder::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "playing as two users needs root";
    tools_ = folder() + "-tools";
    ASSERT_EQ(mkdir(tools_.c_str(), 0755), 0);
    recordas_ = runnablecopy(RECORD_AS, tools_);
  }

  void TearDown() override {
    if (!tools_.empty()) std::filesystem::remove_all(tools_);
    ScoreFolder::TearDown();
  }

  std::string tools_, recordas_;
};
