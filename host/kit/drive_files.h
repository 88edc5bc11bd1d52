// SPDX-License-Identifier: Apache-2.0
// A drive's files written into a scenario, so a run starts from the drive as
// it was: what a desktop recording carries and vorbix-run puts back.
//
//   drive-file zanto_lrng.dat 0100ff...   (the bytes in hex; "-" for none)
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorbix::host {

inline constexpr const char* kDriveFileCommand = "drive-file";

// A name a scenario may give a drive file: one plain file name of letters,
// digits, '_', '-' and '.', not "." or "..", so the file stays in the drive's
// own directory.
bool is_drive_file_name(std::string_view name);

// The bytes as the command writes them: lower-case hex, "-" for none.
std::string drive_file_bytes(std::span<const uint8_t> bytes);
// Those words read back; none when they are not hex pairs.
std::optional<std::vector<uint8_t>> parse_drive_file_bytes(std::string_view text);

struct DriveFile {
  std::string name;
  std::vector<uint8_t> bytes;
};
// The file as its scenario line: "drive-file NAME HEX".
std::string drive_file_line(const DriveFile& file);

// Every regular file directly in `directory` (links are not followed), in
// name order. Throws std::runtime_error for a file that cannot be read or
// whose name is not a drive file name.
std::vector<DriveFile> read_drive_files(const std::filesystem::path& directory);

}  // namespace vorbix::host
