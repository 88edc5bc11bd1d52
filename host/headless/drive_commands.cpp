// SPDX-License-Identifier: Apache-2.0
// drive-file NAME HEX: puts a file into the system drive's directory, so a
// scenario starts from a drive as it was (desktop recordings carry theirs).
#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "host/headless/commands.h"
#include "host/kit/drive_files.h"
#include "host/platform/beneath.h"

namespace vorbix::headless {
namespace {

Action compile_drive_file(const Line& line) {
  expect_words(line, 2);
  const std::string name = line.words[0];
  if (!host::is_drive_file_name(name)) {
    bad_line(line, "'" + name + "' is not a plain file name (letters, digits, _ - .)");
  }
  std::optional<std::vector<uint8_t>> bytes = host::parse_drive_file_bytes(line.words[1]);
  if (!bytes) bad_line(line, "the bytes must be pairs of hex digits, or - for none");
  return [name, bytes = std::move(*bytes)](RunContext& run) {
    // Written as the platform writes its files: never through a link or
    // into anything but a regular file, so a drive cannot lead it outside.
    const std::filesystem::path& drive = run.platform.config().system_drive_dir;
    const host::Fd dir(open(drive.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    host::Fd file;
    if (dir) {
      file = host::open_regular_beneath(dir.get(), name, O_WRONLY | O_CREAT | O_TRUNC);
    }
    const bool written =
        file && host::write_all(file.get(), bytes.data(), bytes.size()) == bytes.size();
    if (!written || !file.close()) {
      throw BadScenario(run.where.str() + ": cannot write " + (drive / name).string() + " (" +
                        std::strerror(errno) + ")");
    }
  };
}

// This file's command rows (Command in commands.h).
constexpr Command kCommands[] = {
    {host::kDriveFileCommand, "drive-file NAME HEX",
     "writes the file NAME into the system drive's directory with these bytes (pairs of hex "
     "digits; `-` for an empty file), so a run starts from a drive as it was; NAME is one plain "
     "file name (letters, digits, `_`, `-`, `.`). The desktop player's and the page's recordings "
     "begin with one line for each file of their drive",
     compile_drive_file},
};

}  // namespace

std::span<const Command> drive_commands() {
  return kCommands;
}

}  // namespace vorbix::headless
