// SPDX-License-Identifier: Apache-2.0
// What newlib asks of an operating system, on a board that has none: its
// standard output and error are the log UART, it has no other descriptors
// (the platform's files go through storage/, never through the C library),
// and exit stops the board.
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "host/board/board.h"

extern "C" {

int _write(int fd, const char* data, int size) {
  if (fd != 1 && fd != 2) {
    errno = EBADF;
    return -1;
  }
  vorbix::board::console_write(data, static_cast<std::size_t>(size));
  return size;
}

int _read(int, char*, int) {
  errno = EBADF;
  return -1;
}

int _close(int) {
  errno = EBADF;
  return -1;
}

int _lseek(int, int, int) {
  errno = EBADF;
  return -1;
}

int _fstat(int fd, struct stat* info) {
  std::memset(info, 0, sizeof *info);
  info->st_mode = S_IFCHR;
  return fd >= 0 && fd <= 2 ? 0 : (errno = EBADF, -1);
}

int _isatty(int fd) {
  return fd >= 0 && fd <= 2;
}

int _getpid() {
  return 1;
}

// abort() raises SIGABRT on its own process: say so, then stop the board.
int _kill(int, int signal) {
  if (signal == SIGABRT) {
    static const char stopped[] = "board: stopped by abort()\n";
    vorbix::board::console_write(stopped, sizeof stopped - 1);
    vorbix::board::finish(5);
  }
  errno = EINVAL;
  return -1;
}

void _exit(int status) {
  vorbix::board::finish(status);
}

}  // extern "C"
