#include "failing_allocator.h"

#include <link.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace failing {
namespace {

// Only the thread that chose the failure, the game's, is counted and
// failed: the libraries' own threads (Pango fills its font map from one)
// run beside the game at their own pace, so their allocations would make
// the numbering differ from one run of the game to the next.
std::atomic<bool> counting = false;
pthread_t counted_thread;
// A count and not a flag, so that paused objects can nest.
int pauses = 0;
long long number = 0;
long long firstfailed = -1;

// GLib ends the process on any allocation of its own that fails, by
// design and before any handler of the program can run (g_malloc). No
// program that draws text with Pango survives that, so GLib's allocations
// are let through; those of every other library are failed.
struct span {
  // Half open. An end of 0 means GLib has not been found, and then no caller matches.
  std::uintptr_t begin = 0, end = 0;
};

// Callback for dl_iterate_phdr: returning 0 goes on to the next loaded object, anything else stops
// the walk.
int findglib(dl_phdr_info* info, std::size_t, void* data) {
  if (!std::strstr(info->dlpi_name, "libglib-2.0")) return 0;
  auto* found = static_cast<span*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    // Return addresses point into code, so only a loaded, executable segment matters.
    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
    found->begin = info->dlpi_addr + segment.p_vaddr;
    found->end = found->begin + segment.p_memsz;
  }
  return 1;
}

span glib;

// Judges the immediate caller only: an allocation that another library makes while GLib is calling
// it still counts.
[[maybe_unused]] bool fromglib(void* caller) {
  auto at = reinterpret_cast<std::uintptr_t>(caller);
  return at >= glib.begin && at < glib.end;
}

}  // namespace

void failfrom(long long first) {
  if (!glib.end) dl_iterate_phdr(findglib, &glib);
  counted_thread = pthread_self();
  number = 0;
  firstfailed = first;
  counting = true;
}

long long counted() { return number; }

paused::paused() { ++pauses; }
paused::~paused() { --pauses; }

namespace {

bool refused() {
  if (!counting || !pthread_equal(pthread_self(), counted_thread) || pauses > 0) return false;
  return number++ >= firstfailed && firstfailed >= 0;
}

[[maybe_unused]] bool refusedfrom(void* caller) {
  // GLib's calls stop before refused, so they take no number either.
  return counting && !fromglib(caller) && refused();
}

}  // namespace
}  // namespace failing

#if defined(__SANITIZE_ADDRESS__)

namespace failing {
bool failsmalloc() { return false; }
}  // namespace failing

namespace {
void* rawmalloc(std::size_t size) { return std::malloc(size); }
}  // namespace

#else

extern "C" {
// The C library's own entry points; calling malloc from its replacement would recurse without end.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace {

// Goes past the malloc below, which would otherwise number each operator new a second time.
void* rawmalloc(std::size_t size) { return __libc_malloc(size); }

}  // namespace

namespace failing {
bool failsmalloc() { return true; }
}  // namespace failing

extern "C" {

void* malloc(std::size_t size) {
  // The return address must be taken here, in the replaced function itself; in a helper it would
  // point into this file and not to the caller.
  if (failing::refusedfrom(__builtin_return_address(0))) return errno = ENOMEM, nullptr;
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  if (failing::refusedfrom(__builtin_return_address(0))) return errno = ENOMEM, nullptr;
  return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
  // A size of 0 asks to free the block, so it is neither numbered nor refused. A refusal leaves
  // the old block valid, as realloc promises.
  if (size > 0 && failing::refusedfrom(__builtin_return_address(0))) return errno = ENOMEM, nullptr;
  return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
  if (failing::refusedfrom(__builtin_return_address(0))) return errno = ENOMEM, nullptr;
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  if (failing::refusedfrom(__builtin_return_address(0))) return errno = ENOMEM, nullptr;
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  // This function reports failure by its result, not through errno, and leaves *block as it was.
  if (failing::refusedfrom(__builtin_return_address(0))) return ENOMEM;
  void* made = __libc_memalign(alignment, size);
  if (!made) return ENOMEM;
  *block = made;
  return 0;
}

}  // extern "C"

#endif

// As the standard's operator new does: a failure runs the new handler and
// tries again, and without a handler it throws.
void* operator new(std::size_t size) {
  // Each retry takes a new number and is refused as well while failing is on, so the loop then
  // ends only if the handler throws, ends the process, or pauses or stops the failing.
  for (;;) {
    if (!failing::refused()) {
      // A size of 0 becomes 1, since operator new must not return null.
      if (void* made = rawmalloc(size ? size : 1)) return made;
    }
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    // Going through the throwing form runs the new handler here too; whatever it throws becomes a
    // null result.
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return ::operator new(size, tag);
}

// free fits because rawmalloc takes its blocks from the same C allocator.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
