// The whole bank of a level, read through the game's own copy operations.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> bankwords(int level);
