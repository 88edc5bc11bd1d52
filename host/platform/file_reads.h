// SPDX-License-Identifier: Apache-2.0
// What read_file.cpp asks of the machine, which posix/ and the board's
// storage/ each answer: whole-file reads keep one set of refusals and
// messages on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vorbix::host::machine {

// Opens `file` to read as read_file does (a FIFO must not block the open),
// or -1 with errno set.
int open_to_read(const std::filesystem::path& file);

// The size of the regular file open as `fd`; else why it cannot be read
// whole (errno's text, or "not a regular file").
struct ReadableSize {
  uint64_t bytes = 0;
  std::string refusal;  // empty when the file can be read
};
ReadableSize readable_size(int fd);

// Up to `size` bytes into `data`; 0 at the file's end, -1 with errno set on
// an error.
long read_some(int fd, void* data, std::size_t size);

}  // namespace vorbix::host::machine
