// SPDX-License-Identifier: Apache-2.0
#include "host/platform/read_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "host/platform/file_reads.h"

namespace vorbix::host {
namespace {

// Builds every error this code throws; an empty `what` drops the word and its space, giving
// "a.bin: cannot read (REASON)".
[[noreturn]] void fail(const std::filesystem::path& file, std::string_view what,
                       const std::string& reason) {
  std::string message = file.string() + ": cannot read";
  if (!what.empty()) message += " " + std::string(what);
  throw std::runtime_error(message + " (" + reason + ")");
}

template <class Bytes>
Bytes read_from(int fd, const std::filesystem::path& file, std::string_view what) {
  const machine::ReadableSize size = machine::readable_size(fd);
  if (!size.refusal.empty()) fail(file, what, size.refusal);
  const auto too_large = [&] {
    fail(file, what, "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  };
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size.bytes > kMaxFileBytes) too_large();
  // The size is only a hint: a file still being written may grow, so the
  // read goes on to the end, one byte past the limit at most.
  Bytes bytes(static_cast<std::size_t>(size.bytes), 0);
  std::size_t done = 0;
  for (;;) {
    // A full buffer doesn't prove the end of the file; only a read returning 0 does. Room is made
    // first because asking for zero bytes would also return 0 and pass for the end. An empty file
    // starts here too.
    if (done == bytes.size()) {
      if (bytes.size() > kMaxFileBytes) too_large();
      // The extra byte tells a file of exactly the limit, whose next read returns 0, from a longer
      // one, which fills it and is refused on the next pass.
      bytes.resize(std::min(bytes.size() + 65536, kMaxFileBytes + 1));
    }
    const long count = machine::read_some(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0) fail(file, what, std::strerror(errno));
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  bytes.resize(done);
  return bytes;
}

template <class Bytes>
Bytes read_as(const std::filesystem::path& file, std::string_view what) {
  // The temporary Fd lives until the whole expression ends, so the descriptor stays valid
  // throughout the read.
  return read_from<Bytes>(open_to_read(file, what).get(), file, what);
}

}  // namespace

Fd open_to_read(const std::filesystem::path& file, std::string_view what) {
  Fd fd(machine::open_to_read(file));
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
