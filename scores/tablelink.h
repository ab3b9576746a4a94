// Which file a game reads and writes as the table. A symbolic link is taken
// only in the one case where it cannot lead a game to read one file and
// write another, or to touch a file that is not the player's own: the
// player's own link to the player's own regular file, as dotfile managers
// make them. The file the link names is then read and replaced in its own
// folder, so the link stays a link.
#pragma once

#include <string>

// Sets file to path, or to the target of such a link. False, with cause,
// for any other link.
bool tablefilefor(const std::string& path, std::string& file, std::string& cause);
