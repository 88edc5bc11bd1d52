// SPDX-License-Identifier: Apache-2.0
// Opening files beneath a directory, never through a symbolic link.
//
// Confinement by construction: the kernel resolves the path relative to the
// directory and refuses any link on the way, the last name included, so a
// link planted inside (dangling, absolute, relative or a chain) cannot lead
// anywhere. Linux openat2 does it in one call; where the kernel lacks it, an
// O_NOFOLLOW walk one name at a time does the same. Every open is
// non-blocking, so a FIFO under a file's name cannot hang the caller.
//
// This header is the platform's whole view of the operating system's files
// (with read_file.h): posix/ implements both, and a build without POSIX (a
// bare-metal board) gives its own implementation of these functions instead.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace vorbix::host {

// Owns one file descriptor.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd();
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release();
  // Closes now; false (errno set) when the close reported an error, such as
  // written data that could not be stored.
  bool close();

 private:
  int fd_ = -1;
};

enum class Resolution { automatic, walk };

// Opens `relative` (names joined by '/', none of them "", "." or "..")
// beneath the directory `dir` with open(2) `flags` (O_NOFOLLOW, O_NONBLOCK
// and O_CLOEXEC always added) and `mode` for a created file. An empty Fd,
// errno set, on failure.
Fd open_beneath(int dir, const std::string& relative, int flags, mode_t mode = 0666,
                Resolution how = Resolution::automatic);

// Opens a regular file only: anything else (a FIFO, a device, a directory,
// a link) is refused with errno EINVAL and never truncated. A file with more
// than one name (a hard link) is refused for writing with errno EMLINK, as
// the write would reach the other name too. O_TRUNC is applied once the
// file is known to be regular with one name.
Fd open_regular_beneath(int dir, const std::string& relative, int flags, mode_t mode = 0666,
                        Resolution how = Resolution::automatic);

// The directory `path`, opened for the names beneath it; an empty Fd, errno
// set, when it is not a directory that opens.
Fd open_directory(const char* path);
// True when `relative` beneath `dir` is a regular file reached through no link.
bool is_regular_beneath(int dir, const std::string& relative);
// Removes the name `name` directly in `dir` (a link is removed, never what it
// points to); false when there was none to remove.
bool remove_beneath(int dir, const std::string& name);
// Renames `from` to `to`, both directly in `dir`: the name `to` is replaced
// whatever it was, so a link there is replaced, not followed.
bool replace_beneath(int dir, const std::string& from, const std::string& to);
// Moves the file's offset to `offset` bytes from its start.
bool seek_to(int fd, int64_t offset);
// Waits until the file's data is on its storage.
bool sync_to_storage(int fd);

// Writes all of `size` bytes unless the file refuses some; the count that
// reached it.
std::size_t write_all(int fd, const void* data, std::size_t size);
// Reads up to `size` bytes, stopping only at the end of the file or an
// error; the count read.
std::size_t read_all(int fd, void* data, std::size_t size);

}  // namespace vorbix::host
