/*
 * Steers libdecor from outside, through its environment variable and the process's stderr.
 * preferCairoDecorations() makes a folder holding one link and names it in the variable, which
 * works only before libdecor reads it. QuietStderr swaps the stderr descriptor itself, so it also
 * silences what libraries write and affects all threads.
 */
#include "gfx/wayland/decoration_plugin.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <libdecor.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace canvas::detail::wayland {
namespace {

constexpr const char* kVariable = "LIBDECOR_PLUGIN_DIR";

bool exists(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// libdecor's own folder: libdecor/plugins-1 beside the library.
std::string systemPluginFolder() {
  Dl_info where{};
  if (dladdr(reinterpret_cast<void*>(&libdecor_new), &where) == 0 || !where.dli_fname) return "";
  std::string library = where.dli_fname;
  auto slash = library.rfind('/');
  if (slash == std::string::npos) return "";
  return library.substr(0, slash) + "/libdecor/plugins-1";
}

// A link at link to target, whatever stood there before.
bool linkTo(const std::string& link, const std::string& target) {
  char seen[4096];
  // readlink adds no terminating null, so the length decides. A link that is already right is left
  // alone.
  ssize_t length = readlink(link.c_str(), seen, sizeof seen - 1);
  if (length > 0 && std::string(seen, static_cast<std::size_t>(length)) == target) return true;
  unlink(link.c_str());
  return symlink(target.c_str(), link.c_str()) == 0;
}

}  // namespace

bool preferCairoDecorations() {
  const char* named = std::getenv(kVariable);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if ((named && *named) || !runtime || !*runtime) return false;
  std::string system = systemPluginFolder();
  std::string cairo = system + "/libdecor-cairo.so";
  if (system.empty() || !exists(system + "/libdecor-gtk.so") || !exists(cairo)) return false;
  std::string folder = std::string(runtime) + "/letrivo-decorations";
  // The result is not checked: the folder may be there from an earlier run, and if it could not be
  // made, linkTo() fails.
  mkdir(folder.c_str(), 0700);
  if (!linkTo(folder + "/libdecor-cairo.so", cairo)) return false;
  return setenv(kVariable, folder.c_str(), 1) == 0;
}

// Unsetting is enough to undo the change, since the variable is only set above when it was unset
// or empty.
void forgetDecorationFolder() { unsetenv(kVariable); }

QuietStderr::QuietStderr() {
  std::fflush(stderr);
  int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // saved_ stays -1, so stderr is unchanged and the destructor does nothing.
  if (nowhere < 0) return;
  // The copy gets a number of at least 3, clear of the standard streams, and is not passed on to
  // programs started meanwhile.
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ >= 0 && dup2(nowhere, STDERR_FILENO) < 0) {
    close(saved_);
    saved_ = -1;
  }
  close(nowhere);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

}  // namespace canvas::detail::wayland
