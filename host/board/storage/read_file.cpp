// SPDX-License-Identifier: Apache-2.0
// Whole-file reads on the board: the host's files through semihosting.
#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "host/board/semihosting.h"
#include "host/board/storage/descriptors.h"
#include "host/platform/file_reads.h"

namespace vorbix::host::machine {

int open_to_read(const std::filesystem::path& file) {
  return board::open_host_file(file.c_str(), O_RDONLY);
}

// An empty error text marks success. For a bad number descriptor() has already set errno, which
// becomes the text; a host directory opens but is not regular, so it is refused before its length
// is asked.
ReadableSize readable_size(int fd) {
  const board::Descriptor* d = board::descriptor(fd);
  if (!d) return {0, std::strerror(errno)};
  if (d->directory || !d->regular) return {0, std::strerror(EISDIR)};
  const long size = board::semihosting::length(d->handle);
  if (size < 0) return {0, std::strerror(errno)};
  return {static_cast<uint64_t>(size), {}};
}

// May move fewer bytes than asked, and answers 0 at the end of the file.
long read_some(int fd, void* data, std::size_t size) {
  const board::Descriptor* d = board::descriptor(fd);
  if (!d || !d->regular) {
    errno = EBADF;
    return -1;
  }
  return board::semihosting::read(d->handle, data, size);
}

}  // namespace vorbix::host::machine
