#include "host/desktop/recorder.h"

#include <stdexcept>

#include "host/core/key_names.h"

namespace vorbix::desktop {

Recorder::Recorder(const std::filesystem::path& file, const host::DateTime& start_time)
    : out_(file) {
  if (!out_) throw std::runtime_error("cannot write the recording " + file.string());
  const std::string time = host::format_date_time(start_time);
  // The game seeds its random choices from the clock, so a replay must start
  // at the same time to deal the same colours and words.
  out_ << "# A session played in vorbix, started at " << time << ".\n"
       << "# Replay it with: vorbix-run --time \"" << time << "\" " << file.filename().string()
       << "\n";
  out_.flush();
}

void Recorder::line(uint64_t at_ms, const std::string& text) {
  if (!out_.is_open()) return;
  if (at_ms > last_ms_) out_ << "wait " << at_ms - last_ms_ << "\n";
  last_ms_ = std::max(last_ms_, at_ms);
  // Flushed line by line: a session that ends abruptly still replays.
  out_ << text << "\n" << std::flush;
}

void Recorder::start(uint64_t at_ms) {
  line(at_ms, "start");
}

void Recorder::key(uint64_t at_ms, int32_t event, int32_t code) {
  line(at_ms, "key " + host::code_name(host::kKeyEventNames, event) + " " + host::key_name(code));
}

void Recorder::pen(uint64_t at_ms, int32_t event, int32_t x, int32_t y) {
  line(at_ms, "pen " + host::code_name(host::kPenEventNames, event) + " " + std::to_string(x) +
                  " " + std::to_string(y));
}

void Recorder::sys(uint64_t at_ms, int32_t message) {
  line(at_ms, "sys " + std::to_string(message));
}

void Recorder::shot(uint64_t at_ms, std::string_view name) {
  line(at_ms, "shot " + std::string(name));
}

}  // namespace vorbix::desktop
