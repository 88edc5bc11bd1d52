// SPDX-License-Identifier: Apache-2.0
// Whole-file reads on a POSIX machine (Linux, and wasm's file system).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/platform/file_reads.h"

namespace vorbix::host::machine {

int open_to_read(const std::filesystem::path& file) {
  // Without blocking: opening a FIFO for reading would wait for a writer.
  return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

ReadableSize readable_size(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return {0, std::strerror(errno)};
  if (S_ISDIR(info.st_mode)) return {0, std::strerror(EISDIR)};
  if (!S_ISREG(info.st_mode)) return {0, "not a regular file"};
  return {static_cast<uint64_t>(info.st_size), {}};
}

long read_some(int fd, void* data, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(fd, data, size);
    if (count >= 0 || errno != EINTR) return count;
  }
}

}  // namespace vorbix::host::machine
