#include "host/desktop/recorder.h"

#include <stdexcept>

#include "host/kit/recording_header.h"

namespace vorbix::desktop {

Recorder::Recorder(const std::filesystem::path& file, const RecordingStart& start) : out_(file) {
  if (!out_) throw std::runtime_error("cannot write the recording " + file.string());
  const std::string time = host::format_date_time(start.time);
  // The game seeds its random choices from the clock, so a replay must start
  // at the same time to deal the same colours and words; and it reads its
  // settings from the drive, so the replay's drive starts with these files.
  std::string about = "A session played in vorbix, started at " + time + " on a drive of " +
                      std::to_string(start.drive.size()) +
                      (start.drive.size() == 1 ? " file" : " files") + " (the drive-file lines).";
  std::vector<std::string> command = {start.runner.empty() ? "vorbix-run" : start.runner.string()};
  if (start.runner.empty()) {
    about +=
        "\nvorbix-run is built with the game's source: make build, then it is "
        "build/default/host/headless/vorbix-run.";
  }
  command.insert(command.end(), start.options.begin(), start.options.end());
  command.push_back(file.string());
  out_ << host::recording_header(about, command);
  for (const host::DriveFile& drive_file : start.drive)
    out_ << host::drive_file_line(drive_file) << "\n";
  out_.flush();
}

void Recorder::line(std::string_view text) {
  // Flushed line by line: a session that ends abruptly still replays.
  out_ << text << "\n" << std::flush;
}

}  // namespace vorbix::desktop
