// What each explanation screen must show, written out independently of the
// screens themselves, stray spaces and misspellings included.
#pragma once

#include <array>
#include <string>

struct HelpScreen {
  const char* name;
  void (*run)();
  std::string heading;
  std::array<std::string, 22> lines;
};

const HelpScreen& levelscreen();
const HelpScreen& howtoscreen();
