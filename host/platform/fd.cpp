// SPDX-License-Identifier: Apache-2.0
// An Fd's ownership, the same on every machine; closing is the machine's
// (posix/, or the board's storage/).
#include "host/platform/beneath.h"

namespace vorbix::host {

Fd::~Fd() {
  close();
}

Fd& Fd::operator=(Fd&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.release();
  }
  return *this;
}

int Fd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

}  // namespace vorbix::host
