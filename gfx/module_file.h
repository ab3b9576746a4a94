// A shared library checked before the dynamic loader maps it: the loader
// trusts a library's program headers, and a segment that reaches past the
// end of a truncated file is mapped all the same, so that the first read of
// it there kills the process with SIGBUS, inside dlopen, with no word said.
#pragma once

#include <string>

namespace canvas::detail {

// Whether the file at path is there at all (false: nothing by that name).
bool anythingAt(const std::string& path);

// Whether the file at path can be handed to dlopen: a readable regular
// file, an ELF shared library of this process's kind, whose program headers
// and every segment they describe lie within the file. False, with why.
bool loadableLibrary(const std::string& path, std::string& why);

}  // namespace canvas::detail
