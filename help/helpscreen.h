// The layout shared by the two explanation screens: a heading, 22 lines
// of text and a back button.
#pragma once

#include <array>
#include <string>

using HelpLines = std::array<std::string, 22>;

// Shows the screen and returns when the back button is pressed.
void showhelp(const std::string& heading, const HelpLines& rules);
