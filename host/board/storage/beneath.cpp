// SPDX-License-Identifier: Apache-2.0
// The platform's files on the board: the host's folders through
// semihosting. The drive's rules that live above this (plain names, no
// parent steps, confinement to the drive's folder, unbuffered writes, the
// attribute store replaced whole) hold as on every host. What semihosting
// cannot tell is said here: it follows symbolic links and counts no hard
// links, so those two refusals of the POSIX build are not made; it has no
// non-blocking open, and needs none, as a board test's drive holds files only.
#include "host/platform/beneath.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

#include "host/board/semihosting.h"
#include "host/board/storage/descriptors.h"

namespace vorbix::host {
namespace {

using board::Descriptor;
using board::descriptor;
using board::kMaxPath;

// `relative` beneath directory descriptor `dir`, into `path`.
bool join(int dir, const std::string& relative, char* path) {
  const Descriptor* parent = descriptor(dir);
  if (!parent || !parent->directory) return false;
  if (std::snprintf(path, kMaxPath, "%s/%s", parent->path, relative.c_str()) >=
      static_cast<int>(kMaxPath)) {
    errno = ENAMETOOLONG;
    return false;
  }
  return true;
}

template <class Step>
std::size_t transfer(std::size_t size, Step step) {
  std::size_t done = 0;
  while (done < size) {
    const long count = step(done, size - done);
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
  }
  return done;
}

}  // namespace

bool Fd::close() {
  if (fd_ < 0) return true;
  const int fd = release();
  Descriptor* d = descriptor(fd);
  if (!d) return false;
  const bool closed = d->directory || board::semihosting::close(d->handle) == 0;
  board::free_descriptor(fd);
  return closed;
}

Fd open_beneath(int dir, const std::string& relative, int flags, mode_t, Resolution) {
  char path[kMaxPath];
  if (relative.empty() || relative.front() == '/') {
    errno = EINVAL;
    return Fd();
  }
  if (!join(dir, relative, path)) return Fd();
  if (flags & O_DIRECTORY) return open_directory(path);
  return Fd(board::open_host_file(path, flags));
}

Fd open_regular_beneath(int dir, const std::string& relative, int flags, mode_t mode,
                        Resolution how) {
  Fd fd = open_beneath(dir, relative, flags, mode, how);
  if (fd && !descriptor(fd.get())->regular) {
    errno = EINVAL;
    return Fd();
  }
  return fd;
}

Fd open_directory(const char* path) {
  // A directory opens on the host for reading, and reads as nothing.
  Fd probe(board::open_host_file(path, O_RDONLY));
  if (!probe) return Fd();
  if (descriptor(probe.get())->regular) {
    errno = ENOTDIR;
    return Fd();
  }
  probe = Fd();
  Fd fd(board::new_descriptor());
  if (!fd) return fd;
  Descriptor* d = descriptor(fd.get());
  d->directory = true;
  std::snprintf(d->path, kMaxPath, "%s", path);
  return fd;
}

bool is_regular_beneath(int dir, const std::string& relative) {
  return static_cast<bool>(open_regular_beneath(dir, relative, O_RDONLY));
}

bool remove_beneath(int dir, const std::string& name) {
  char path[kMaxPath];
  return join(dir, name, path) && board::semihosting::remove(path) == 0;
}

bool replace_beneath(int dir, const std::string& from, const std::string& to) {
  char from_path[kMaxPath], to_path[kMaxPath];
  return join(dir, from, from_path) && join(dir, to, to_path) &&
         board::semihosting::rename(from_path, to_path) == 0;
}

bool seek_to(int fd, int64_t offset) {
  const Descriptor* d = descriptor(fd);
  return d && !d->directory && offset >= 0 && offset <= INT32_MAX &&
         board::semihosting::seek(d->handle, static_cast<long>(offset)) == 0;
}

bool sync_to_storage(int fd) {
  // Semihosting writes reach the host's file as they are made.
  return descriptor(fd) != nullptr;
}

std::size_t write_all(int fd, const void* data, std::size_t size) {
  const Descriptor* d = descriptor(fd);
  if (!d || d->directory) return 0;
  return transfer(size,
                  [d, bytes = static_cast<const char*>(data)](std::size_t done, std::size_t left) {
                    return board::semihosting::write(d->handle, bytes + done, left);
                  });
}

std::size_t read_all(int fd, void* data, std::size_t size) {
  const Descriptor* d = descriptor(fd);
  if (!d || !d->regular) return 0;
  return transfer(size, [d, bytes = static_cast<char*>(data)](std::size_t done, std::size_t left) {
    return board::semihosting::read(d->handle, bytes + done, left);
  });
}

}  // namespace vorbix::host
