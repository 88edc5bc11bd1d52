#include "host/board/storage/descriptors.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

#include "host/board/semihosting.h"

namespace vorbix::board {
namespace {

// The platform keeps at most 16 files open, and one directory for each
// operation on them.
constexpr int kCount = 24;
Descriptor descriptors[kCount];

// A file that is empty or yields its first byte (then seeks back).
bool reads_as_file(int handle) {
  const long size = semihosting::length(handle);
  if (size == 0) return true;
  char first;
  return size > 0 && semihosting::read(handle, &first, 1) == 1 && semihosting::seek(handle, 0) == 0;
}

int fail(int error) {
  errno = error;
  return -1;
}

}  // namespace

Descriptor* descriptor(int fd) {
  if (fd < 0 || fd >= kCount || !descriptors[fd].used) {
    errno = EBADF;
    return nullptr;
  }
  return &descriptors[fd];
}

int new_descriptor() {
  for (int fd = 0; fd < kCount; ++fd) {
    if (descriptors[fd].used) continue;
    descriptors[fd] = Descriptor{};
    descriptors[fd].used = true;
    return fd;
  }
  return fail(EMFILE);
}

void free_descriptor(int fd) {
  if (Descriptor* d = descriptor(fd)) d->used = false;
}

int open_host_file(const char* path, int flags) {
  if (std::snprintf(nullptr, 0, "%s", path) >= static_cast<int>(kMaxPath))
    return fail(ENAMETOOLONG);
  const bool writing = (flags & O_ACCMODE) != O_RDONLY;
  int handle =
      semihosting::open(path, writing ? semihosting::Mode::read_write : semihosting::Mode::read);
  if (handle >= 0 && (flags & O_CREAT) && (flags & O_EXCL)) {
    semihosting::close(handle);
    return fail(EEXIST);
  }
  if (handle < 0 && (flags & O_CREAT))
    handle = semihosting::open(path, semihosting::Mode::write_new);
  if (handle < 0) return -1;
  const int fd = new_descriptor();
  if (fd < 0) {
    semihosting::close(handle);
    return -1;
  }
  Descriptor& d = descriptors[fd];
  d.handle = handle;
  d.regular = reads_as_file(handle);
  std::snprintf(d.path, kMaxPath, "%s", path);
  if (d.regular && (flags & O_TRUNC)) {
    // Semihosting truncates only when it creates: open the file anew.
    semihosting::close(handle);
    d.handle = semihosting::open(path, semihosting::Mode::write_new);
    if (d.handle < 0) {
      d.used = false;
      return -1;
    }
  }
  return fd;
}

}  // namespace vorbix::board
