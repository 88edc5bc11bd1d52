// SPDX-License-Identifier: Apache-2.0
// A whole file into memory, or an exception that says which file and why.
//
// The files a user names (a package, a scenario, a panel description, a
// picture) are opened without blocking and read only when they are regular
// files of a sane size, so a FIFO, a device or /dev/zero given by mistake is
// refused at once instead of hanging the tool or filling its memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/beneath.h"

namespace vorbix::host {

// Larger than any package, scenario, panel or picture could be: the handset
// that runs the game has a few megabytes of memory in all.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// Throw std::runtime_error "FILE: cannot read WHAT (REASON)" when the file
// cannot be opened or read to its end, is not a regular file or holds more
// than kMaxFileBytes; `what` names what the file was for.
std::vector<uint8_t> read_file(const std::filesystem::path& file, std::string_view what = "");
std::string read_text_file(const std::filesystem::path& file, std::string_view what = "");

// The file opened for reading as read_file opens it, or the same exception.
Fd open_to_read(const std::filesystem::path& file, std::string_view what = "");

// The same from a file already open as `fd` (which stays open), `file`
// naming it in the message.
std::vector<uint8_t> read_open_file(int fd, const std::filesystem::path& file,
                                    std::string_view what = "");

}  // namespace vorbix::host
