// A lock on a file, kept by a child process until the test lets it go: a
// flock of another process, as another game or a reader of the table holds.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

struct holder {
  pid_t pid;
  int release;  // closing it lets the holder go
};

// The child takes the lock kind on file (a shared one through a read-only
// open, as a reader may) and keeps it until letgo.
inline holder holdlock(const std::string& file, int kind = LOCK_EX) {
  int ready[2], release[2];
  if (pipe(ready) != 0 || pipe(release) != 0) std::abort();
  pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    close(release[1]);
    int fd = open(file.c_str(), kind == LOCK_SH ? O_RDONLY : O_RDWR | O_CREAT, 0666);
    if (fd < 0 || flock(fd, kind) != 0) _exit(1);
    (void)!write(ready[1], "L", 1);
    char byte;
    (void)!read(release[0], &byte, 1);  // returns when the test lets go
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  char byte = 0;
  EXPECT_EQ(read(ready[0], &byte, 1), 1) << "the holder could not take the lock";
  close(ready[0]);
  return {pid, release[1]};
}

inline void letgo(const holder& h) {
  close(h.release);
  waitpid(h.pid, nullptr, 0);
}
