// SPDX-License-Identifier: Apache-2.0
// ARM semihosting: the debugger's (here QEMU's) services that stand in for
// the phone's storage and for the end of a run. The host's folders are the
// phone's storage; there is no directory listing and no file status.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorbix::board::semihosting {

enum class Mode { read = 1, read_write = 3, write_new = 5 };  // "rb", "r+b", "wb"

// A handle >= 0, or -1 (errno set from the host's).
int open(const char* path, Mode mode);
int close(int handle);
// Bytes moved, or -1.
long read(int handle, void* data, std::size_t size);
long write(int handle, const void* data, std::size_t size);
int seek(int handle, long position);
// The file's length, or -1.
long length(int handle);
int remove(const char* path);
int rename(const char* from, const char* to);
// The command line given to QEMU (-semihosting-config arg=...), words
// separated by blanks; empty when none.
const char* command_line();
[[noreturn]] void exit(int status);

}  // namespace vorbix::board::semihosting
