// Each test runs in a fresh folder of its own with a headless canvas, so that
// "Highscores.txt" is the test's alone and an error stop can draw.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "headless_fixture.h"
#include "play/common.h"
#include "scoreprint.h"
#include "scores/replacefile.h"
#include "scores/table.h"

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

class ScoreFolder : public HeadlessCanvas {
 protected:
  void SetUp() override {
    HeadlessCanvas::SetUp();
    char pattern[] = "/tmp/letrivo-scores-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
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
