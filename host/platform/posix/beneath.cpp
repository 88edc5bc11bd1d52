#include "host/platform/beneath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#include <sys/syscall.h>
#define VORBIX_HAVE_OPENAT2 1
#endif

#include <cerrno>

namespace vorbix::host {
namespace {

constexpr int kAlways = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

int openat2_beneath(int dir, const std::string& relative, int flags, mode_t mode) {
#ifndef VORBIX_HAVE_OPENAT2
  // Not Linux (the wasm build): the walk below does the work.
  (void)dir, (void)relative, (void)flags, (void)mode;
  errno = ENOSYS;
  return -1;
#else
  open_how how{};
  how.flags = static_cast<uint64_t>(flags);
  // openat2 refuses a mode without a file to create.
  how.mode = (flags & O_CREAT) ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(::syscall(SYS_openat2, dir, relative.c_str(), &how, sizeof how));
#endif
}

// One name at a time, each opened with O_NOFOLLOW: a link anywhere fails
// with ELOOP. Names are plain, so no step can climb out.
int walk_beneath(int dir, const std::string& relative, int flags, mode_t mode) {
  Fd current;
  int at = dir;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = relative.find('/', start);
    const std::string name = relative.substr(start, slash - start);
    if (slash == std::string::npos) return ::openat(at, name.c_str(), flags, mode);
    Fd next(::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | kAlways));
    if (!next) return -1;
    current = std::move(next);
    at = current.get();
    start = slash + 1;
  }
}

// Repeats `step(done, left)` (a read or write) until `size` bytes are done,
// the end of the file or an error; the count done.
template <class Step>
std::size_t transfer(std::size_t size, Step step) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = step(done, size - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
  }
  return done;
}

}  // namespace

bool Fd::close() {
  return fd_ < 0 || ::close(release()) == 0;
}

Fd open_beneath(int dir, const std::string& relative, int flags, mode_t mode, Resolution how) {
  if (relative.empty() || relative.front() == '/') {
    errno = EINVAL;
    return Fd();
  }
  // O_PATH takes no other flags (openat2 refuses them).
  flags |= (flags & O_PATH) ? O_NOFOLLOW | O_CLOEXEC : kAlways;
  if (how == Resolution::automatic) {
    const int fd = openat2_beneath(dir, relative, flags, mode);
    // Kernels before 5.6 (or a sandbox filtering the call) lack openat2.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return Fd(fd);
  }
  return Fd(walk_beneath(dir, relative, flags, mode));
}

Fd open_regular_beneath(int dir, const std::string& relative, int flags, mode_t mode,
                        Resolution how) {
  Fd fd = open_beneath(dir, relative, flags & ~O_TRUNC, mode, how);
  if (!fd) {
    // ENXIO: a FIFO with no reader, a socket or a device without its driver.
    if (errno == ENXIO) errno = EINVAL;
    return fd;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Fd();
  if (!S_ISREG(info.st_mode)) {
    errno = EINVAL;
    return Fd();
  }
  // Another name of the same file may lie anywhere on the file system:
  // writing here would write there too.
  if ((flags & (O_WRONLY | O_RDWR)) && info.st_nlink > 1) {
    errno = EMLINK;
    return Fd();
  }
  if ((flags & O_TRUNC) && ::ftruncate(fd.get(), 0) != 0) return Fd();
  return fd;
}

Fd open_directory(const char* path) {
  return Fd(::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool is_regular_beneath(int dir, const std::string& relative) {
  return static_cast<bool>(open_regular_beneath(dir, relative, O_PATH));
}

bool remove_beneath(int dir, const std::string& name) {
  return ::unlinkat(dir, name.c_str(), 0) == 0;
}

bool replace_beneath(int dir, const std::string& from, const std::string& to) {
  return ::renameat(dir, from.c_str(), dir, to.c_str()) == 0;
}

bool seek_to(int fd, int64_t offset) {
  return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) == offset;
}

bool sync_to_storage(int fd) {
  return ::fsync(fd) == 0;
}

std::size_t write_all(int fd, const void* data, std::size_t size) {
  return transfer(size,
                  [fd, bytes = static_cast<const char*>(data)](std::size_t done, std::size_t left) {
                    return ::write(fd, bytes + done, left);
                  });
}

std::size_t read_all(int fd, void* data, std::size_t size) {
  return transfer(size, [fd, bytes = static_cast<char*>(data)](std::size_t done, std::size_t left) {
    return ::read(fd, bytes + done, left);
  });
}

}  // namespace vorbix::host
