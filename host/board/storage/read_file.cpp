// SPDX-License-Identifier: Apache-2.0
// Whole files (the package) on the board, through semihosting: the same
// refusals and messages as the POSIX build's, without a stream library.
#include "host/platform/read_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "host/board/semihosting.h"
#include "host/board/storage/descriptors.h"
#include "host/platform/beneath.h"

namespace vorbix::host {
namespace {

[[noreturn]] void fail(const std::filesystem::path& file, std::string_view what,
                       const std::string& reason) {
  std::string message = file.string() + ": cannot read";
  if (!what.empty()) message += " " + std::string(what);
  throw std::runtime_error(message + " (" + reason + ")");
}

template <class Bytes>
Bytes read_from(int fd, const std::filesystem::path& file, std::string_view what) {
  const board::Descriptor* d = board::descriptor(fd);
  if (!d) fail(file, what, std::strerror(errno));
  if (d->directory || !d->regular) fail(file, what, std::strerror(EISDIR));
  const long size = board::semihosting::length(d->handle);
  if (size < 0) fail(file, what, std::strerror(errno));
  if (static_cast<uint64_t>(size) > kMaxFileBytes) {
    fail(file, what, "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  }
  Bytes bytes(static_cast<std::size_t>(size), 0);
  if (read_all(fd, bytes.data(), bytes.size()) != bytes.size()) fail(file, what, "read error");
  return bytes;
}

template <class Bytes>
Bytes read_as(const std::filesystem::path& file, std::string_view what) {
  return read_from<Bytes>(open_to_read(file, what).get(), file, what);
}

}  // namespace

Fd open_to_read(const std::filesystem::path& file, std::string_view what) {
  Fd fd(board::open_host_file(file.c_str(), O_RDONLY));
  if (!fd) fail(file, what, std::strerror(errno));
  return fd;
}

std::vector<uint8_t> read_file(const std::filesystem::path& file, std::string_view what) {
  return read_as<std::vector<uint8_t>>(file, what);
}

std::string read_text_file(const std::filesystem::path& file, std::string_view what) {
  return read_as<std::string>(file, what);
}

std::vector<uint8_t> read_open_file(int fd, const std::filesystem::path& file,
                                    std::string_view what) {
  return read_from<std::vector<uint8_t>>(fd, file, what);
}

}  // namespace vorbix::host
