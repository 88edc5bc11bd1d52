#include "host/platform/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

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
  struct stat info {};
  if (::fstat(fd, &info) != 0) fail(file, what, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) fail(file, what, std::strerror(EISDIR));
  if (!S_ISREG(info.st_mode)) fail(file, what, "not a regular file");
  const auto too_large = [&] {
    fail(file, what, "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  };
  if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes) too_large();
  // The size is only a hint: a file still being written may grow, so the
  // read goes on to the end, one byte past the limit at most.
  Bytes bytes(static_cast<std::size_t>(info.st_size), 0);
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > kMaxFileBytes) too_large();
      bytes.resize(std::min(bytes.size() + 65536, kMaxFileBytes + 1));
    }
    const ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) fail(file, what, std::strerror(errno));
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  bytes.resize(done);
  return bytes;
}

template <class Bytes>
Bytes read_as(const std::filesystem::path& file, std::string_view what) {
  return read_from<Bytes>(open_to_read(file, what).get(), file, what);
}

}  // namespace

Fd open_to_read(const std::filesystem::path& file, std::string_view what) {
  // Without blocking: opening a FIFO for reading would wait for a writer.
  Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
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
