/*
 * Checks a library file by reading it, without mapping any of it. loadableLibrary opens the file
 * once and makes each check on that descriptor, from the cheapest to the most detailed: file kind,
 * size, ELF header, then the program header table and the segments it lists. The first check to
 * fail writes the reason into why and ends the work; on success why is left as it was.
 */
#include "gfx/module_file.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace canvas::detail {
namespace {

using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kNativeData =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// pread may return fewer bytes than asked, so this loops until the block is full; an error or the
// end of the file gives false.
bool readAt(int fd, void* into, std::size_t bytes, off_t offset) {
  auto* to = static_cast<char*>(into);
  while (bytes > 0) {
    ssize_t got = pread(fd, to, bytes, offset);
    if (got <= 0) return false;
    to += got;
    bytes -= static_cast<std::size_t>(got);
    offset += got;
  }
  return true;
}

// Whether offset + length, unsigned and possibly overflowing, ends by size.
bool within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  // Subtracting avoids a sum that wraps: with size 200, offset 100 and length 2^64 - 50, the sum
  // would be 50 and pass, while here the length is compared with 100.
  return offset <= size && length <= size - offset;
}

bool headerFits(const Header& header, std::string& why) {
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    why = "not a library (no ELF header)";
    return false;
  }
  if (header.e_ident[EI_CLASS] != kNativeClass || header.e_ident[EI_DATA] != kNativeData) {
    why = "a library for another kind of machine";
    return false;
  }
  if (header.e_type != ET_DYN) {
    why = "not a shared library";
    return false;
  }
  // segmentsFit reads the table straight into an array of Segment, so the entry size must match
  // exactly.
  if (header.e_phentsize != sizeof(Segment) || header.e_phnum == 0) {
    why = "a library without sound program headers";
    return false;
  }
  return true;
}

bool segmentsFit(int fd, const Header& header, std::uint64_t size, std::string& why) {
  std::uint64_t tableBytes = std::uint64_t{header.e_phnum} * sizeof(Segment);
  std::uint64_t needed = header.e_phoff + tableBytes;
  bool fits = within(header.e_phoff, tableBytes, size);
  // A table that runs past the end of the file is not read: the vector stays empty, the loop is
  // skipped and needed remains the table's end.
  std::vector<Segment> segments(fits ? header.e_phnum : 0);
  if (fits && !readAt(fd, segments.data(), tableBytes, static_cast<off_t>(header.e_phoff))) {
    why = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  for (const Segment& segment : segments) {
    // p_filesz counts, not p_memsz, as memory beyond the file's part is zero-filled. In a file of
    // 4096 bytes, a segment at 4000 with 200 bytes fails and raises needed to at least 4200.
    fits = fits && within(segment.p_offset, segment.p_filesz, size);
    needed = std::max<std::uint64_t>(needed, segment.p_offset + segment.p_filesz);
  }
  if (fits) return true;
  why = "truncated: " + std::to_string(size) + " bytes, where its program headers need " +
        std::to_string(needed);
  return false;
}

}  // namespace

bool anythingAt(const std::string& path) {
  struct stat about {};
  // lstat does not follow links, so a symbolic link whose target is gone still counts as something
  // there.
  return lstat(path.c_str(), &about) == 0;
}

bool loadableLibrary(const std::string& path, std::string& why) {
  Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat about {};
  if (fd.get() < 0 || fstat(fd.get(), &about) != 0) {
    why = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(about.st_mode)) {
    why = "not a regular file";
    return false;
  }
  auto size = static_cast<std::uint64_t>(about.st_size);
  Header header{};
  if (size == 0) {
    why = "an empty file";
    return false;
  }
  if (size < sizeof header) {
    why = "not a library (" + std::to_string(size) + " bytes)";
    return false;
  }
  if (!readAt(fd.get(), &header, sizeof header, 0)) {
    why = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  return headerFits(header, why) && segmentsFit(fd.get(), header, size, why);
}

}  // namespace canvas::detail
