// A fresh headless canvas for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/testing.h"

class HeadlessCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas::testing::useHeadless();
    canvas::initCanvas("Letrivo", 500, 600);
  }
};

// The messages of the visible texts, bottom to top.
inline std::vector<std::string> shownMessages() {
  std::vector<std::string> messages;
  for (const auto& text : canvas::testing::visibleTexts()) messages.push_back(text.text);
  return messages;
}

inline bool isShown(const std::string& message) {
  for (const auto& text : canvas::testing::visibleTexts()) {
    if (text.text == message) return true;
  }
  return false;
}
