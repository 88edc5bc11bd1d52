/*
 * Turns a drive's files into scenario lines and their hex back into bytes. read_drive_files loads
 * a directory's regular files, drive_file_line writes one as command, name and hex, and
 * parse_drive_file_bytes undoes the hex. Names are limited to characters without blanks or
 * slashes, so a line keeps to three words.
 */
#include "host/kit/drive_files.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "host/platform/beneath.h"
#include "host/platform/read_file.h"

namespace vorbix::host {
namespace {

constexpr std::string_view kNoBytes = "-";
constexpr char kHexDigits[] = "0123456789abcdef";

// Gives -1 for a character that is no hex digit. Capitals are read too, although the writer
// produces small letters.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool is_drive_file_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

std::string drive_file_bytes(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return std::string(kNoBytes);
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const uint8_t byte : bytes) {
    // High half first: 0x4f is written as "4f".
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0xf];
  }
  return text;
}

std::string drive_file_line(const DriveFile& file) {
  return std::string(kDriveFileCommand) + " " + file.name + " " + drive_file_bytes(file.bytes);
}

std::optional<std::vector<uint8_t>> parse_drive_file_bytes(std::string_view text) {
  if (text == kNoBytes) return std::vector<uint8_t>{};
  // Empty text is refused because no bytes has its own sign, and an odd length would leave half a
  // byte.
  if (text.empty() || text.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = hex_value(text[i]), low = hex_value(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  return bytes;
}

std::vector<DriveFile> read_drive_files(const std::filesystem::path& directory) {
  // Kept open through the loop, since each entry is opened relative to this descriptor.
  const Fd dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) {
    throw std::runtime_error(directory.string() + ": cannot read the drive (" +
                             std::strerror(errno) + ")");
  }
  std::vector<DriveFile> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    // The listing only names the entries: each is opened beneath the drive
    // as the game's own opens are, and what was opened is what is read, so
    // an entry swapped for a link or a FIFO after the listing is passed
    // over, never followed or waited on.
    const Fd fd = open_regular_beneath(dir.get(), name, O_RDONLY);
    if (!fd) {
      // These two errors pass over the entry; any other one abandons the whole read, so the caller
      // gets no partial drive.
      if (errno == ELOOP || errno == EINVAL) continue;
      throw std::runtime_error(entry.path().string() + ": cannot read a drive file (" +
                               std::strerror(errno) + ")");
    }
    // Checked after the open, so an entry that was passed over cannot fail the read by its name.
    if (!is_drive_file_name(name)) {
      throw std::runtime_error("the drive's file '" + name +
                               "' has a name a scenario cannot carry");
    }
    files.push_back({name, read_open_file(fd.get(), entry.path(), "a drive file")});
  }
  // Directory iteration has no specified order; sorting makes the result independent of it. The
  // comparison is by character code, so "B" comes before "a".
  std::sort(files.begin(), files.end(),
            [](const DriveFile& a, const DriveFile& b) { return a.name < b.name; });
  return files;
}

}  // namespace vorbix::host
