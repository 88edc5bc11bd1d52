#include "host/desktop/recorder.h"

#include <stdexcept>

#include "host/kit/key_names.h"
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
  for (const host::DriveFile& drive_file : start.drive) {
    out_ << host::kDriveFileCommand << " " << drive_file.name << " "
         << host::drive_file_bytes(drive_file.bytes) << "\n";
  }
  out_.flush();
}

void Recorder::line(uint64_t at_ms, const std::string& text) {
  if (at_ms > last_ms_) out_ << "wait " << at_ms - last_ms_ << "\n";
  last_ms_ = std::max(last_ms_, at_ms);
  // Flushed line by line: a session that ends abruptly still replays.
  out_ << text << "\n" << std::flush;
}

void Recorder::start(uint64_t at_ms) {
  if (!recording()) return;
  line(at_ms, "start");
}

void Recorder::key(uint64_t at_ms, int32_t event, int32_t code) {
  if (!recording()) return;
  line(at_ms, "key " + host::code_name(host::kKeyEventNames, event) + " " + host::key_name(code));
}

void Recorder::pen(uint64_t at_ms, int32_t event, int32_t x, int32_t y) {
  if (!recording()) return;
  line(at_ms, "pen " + host::code_name(host::kPenEventNames, event) + " " + std::to_string(x) +
                  " " + std::to_string(y));
}

void Recorder::sys(uint64_t at_ms, int32_t message) {
  if (!recording()) return;
  line(at_ms, "sys " + std::to_string(message));
}

void Recorder::shot(uint64_t at_ms, std::string_view name) {
  if (!recording()) return;
  line(at_ms, "shot " + std::string(name));
}

}  // namespace vorbix::desktop
