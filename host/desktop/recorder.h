// SPDX-License-Identifier: Apache-2.0
// Writes a played session as a scenario that vorbix-run replays to the same
// pixels: the drive's files as they were at the start, then every line the
// session writes (each event the game was given, `wait` lines between).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/kit/drive_files.h"
#include "host/platform/platform.h"

namespace vorbix::desktop {

// What a replay must start from to see what the player saw.
struct RecordingStart {
  host::DateTime time;
  // The runner to replay with (empty: not found beside the player) and the
  // options that shaped the session, as its command line takes them.
  std::filesystem::path runner;
  std::vector<std::string> options;
  std::vector<host::DriveFile> drive;
};

class Recorder {
 public:
  // Records nothing.
  Recorder() = default;
  // Starts `file` (throws std::runtime_error when it cannot be written) with
  // a header giving the command that replays it, and the drive's files.
  Recorder(const std::filesystem::path& file, const RecordingStart& start);

  bool recording() const { return out_.is_open(); }
  // One scenario line, as the session writes it (host/kit/session.h).
  void line(std::string_view text);

 private:
  std::ofstream out_;
};

}  // namespace vorbix::desktop
