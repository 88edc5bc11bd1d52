// Writes a played session as a scenario that vorbix-run replays to the same
// pixels: the drive's files as they were at the start, then every event the
// game was given, with `wait` lines for the time between them.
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

  // Each line is stamped with the game's elapsed time when it happened; the
  // gap since the previous line becomes a `wait`.
  void start(uint64_t at_ms);
  void key(uint64_t at_ms, int32_t event, int32_t code);
  void pen(uint64_t at_ms, int32_t event, int32_t x, int32_t y);
  void sys(uint64_t at_ms, int32_t message);
  void shot(uint64_t at_ms, std::string_view name);

 private:
  // Checked before a line's text is made: most sessions record nothing.
  bool recording() const { return out_.is_open(); }
  void line(uint64_t at_ms, const std::string& text);

  std::ofstream out_;
  uint64_t last_ms_ = 0;
};

}  // namespace vorbix::desktop
