// Each test runs in a fresh folder of its own with a headless canvas, so that
// "Highscores.txt" is the test's alone and an error stop can draw.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/common.h"
#include "game_state.h"
#include "gfx/testing.h"
#include "headless_fixture.h"
#include "scoreprint.h"
#include "scores/replacefile.h"
#include "scores/scores.h"
#include "scores/table.h"
#include "writestepfaults.h"

// A UNIX socket at path, as a player may plant one where a file belongs.
inline void makesocket(const char* path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  close(fd);
}

// A full table: three entries for each level, the last one below zero.
inline const std::string ninescores =
    "AMY 70\nBEN 60\nCAL 55\nMAX 50\nNED 40\nOLA 30\nPIA 20\nQUE 10\nRAY -5\n";

// The table as a game that places NEW 45 first on Medium writes it.
inline std::string withnewplaced(const std::string& old) {
  scoretable table = readtable(old);
  placescore(table, 2, score{"NEW", 45});
  return formattable(table);
}

inline ino_t inodeof(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A temporary file of a write, left in the folder of path.
inline bool tempfileleft(const std::string& path = "Highscores.txt") {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::string prefix = std::filesystem::path(tempprefixfor(path)).filename().string();
  for (const auto& item : std::filesystem::directory_iterator(folder.empty() ? "." : folder)) {
    if (item.path().filename().string().starts_with(prefix)) return true;
  }
  return false;
}

inline void writefile(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

inline std::string readfile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void setplayer(const char* name) {
  std::strncpy(player.name, name, sizeof player.name - 1);
  player.name[sizeof player.name - 1] = 0;
  player.len = static_cast<int>(std::strlen(player.name));
}

// The viewer's texts, written to standard error, then Back: a death test
// reads what the viewer showed from there.
inline void showviewer() {
  canvas::testing::onIdle([] {
    for (const auto& text : canvas::testing::visibleTexts())
      std::fprintf(stderr, "shown: %s\n", text.text.c_str());
    canvas::testing::pressAt(250, 550);
  });
  highscores();
}

class ScoreFolder : public HeadlessCanvas {
 protected:
  void SetUp() override {
    HeadlessCanvas::SetUp();
    char pattern[] = "/tmp/letrivo-scores-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    resetgamestate();
    setplayer("");
  }

  void TearDown() override {
    setwritestephook(nullptr);
    std::filesystem::current_path(home_);
    chmod(folder_.c_str(), 0700);
    std::filesystem::remove_all(folder_);
  }

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::filesystem::path home_;
};
