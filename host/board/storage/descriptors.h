// SPDX-License-Identifier: Apache-2.0
// The board's file descriptors: what the platform's Fd numbers stand for
// when the files are the host's, reached through semihosting. A directory is
// a name remembered (semihosting opens none); a file is its semihosting
// handle, and counts as regular when it reads (a directory opens on the host
// but reads nothing).
#pragma once

#include <cstddef>

namespace vorbix::board {

inline constexpr std::size_t kMaxPath = 512;

struct Descriptor {
  bool used = false;
  bool directory = false;
  bool regular = false;
  int handle = -1;  // semihosting's
  char path[kMaxPath] = {};
};

// The descriptor `fd` stands for; null (errno EBADF) when none.
Descriptor* descriptor(int fd);
// A free descriptor's number, its entry cleared and marked used; -1 (errno
// EMFILE) when every one is taken.
int new_descriptor();
void free_descriptor(int fd);

// Opens the host's file `path` with open(2) `flags` (O_RDONLY, O_WRONLY,
// O_RDWR, O_CREAT, O_EXCL, O_TRUNC, O_DIRECTORY): a descriptor or -1, errno
// set.
int open_host_file(const char* path, int flags);

}  // namespace vorbix::board
