// Runs a piece of the game in a child process with a deadline, so that a
// test of something that must not block fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

struct outcome {
  bool ended = false;  // false: still running at the deadline, then killed
  int status = 0;      // as from waitpid
  std::string err;     // what the child wrote to standard error
  double seconds = 0;  // how long it ran

  bool exitedwith(int code) const {
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == code;
  }
};

inline outcome runbounded(const std::function<void()>& work, double deadlineseconds) {
  int pipefds[2];
  if (pipe(pipefds) != 0) std::abort();
  auto started = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    close(pipefds[0]);
    dup2(pipefds[1], STDERR_FILENO);
    work();
    std::exit(0);
  }
  close(pipefds[1]);
  fcntl(pipefds[0], F_SETFL, O_NONBLOCK);
  outcome result;
  auto deadline = started + std::chrono::duration<double>(deadlineseconds);
  for (;;) {
    pollfd ready{pipefds[0], POLLIN, 0};
    poll(&ready, 1, 20);
    char buffer[512];
    ssize_t got;
    while ((got = read(pipefds[0], buffer, sizeof buffer)) > 0) result.err.append(buffer, got);
    if (waitpid(child, &result.status, WNOHANG) == child) {
      result.ended = true;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      waitpid(child, &result.status, 0);
      break;
    }
  }
  ssize_t got;
  char buffer[512];
  while ((got = read(pipefds[0], buffer, sizeof buffer)) > 0) result.err.append(buffer, got);
  close(pipefds[0]);
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}
