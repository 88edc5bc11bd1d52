#include "host/desktop/recorder.h"

#include <stdexcept>

#include "host/desktop/key_codes.h"
#include "host/desktop/options.h"

namespace vorbix::desktop {
namespace {

std::string event_word(int32_t event, int32_t pressed, int32_t released) {
  if (event == pressed) return "press";
  if (event == released) return "release";
  return std::to_string(event);
}

std::string key_name(int32_t code) {
  switch (code) {
    case kKeyUp:
      return "UP";
    case kKeyDown:
      return "DOWN";
    case kKeyLeft:
      return "LEFT";
    case kKeyRight:
      return "RIGHT";
    case kKeyOk:
      return "OK";
    case kKeyLeftSoft:
      return "LSK";
    case kKeyRightSoft:
      return "RSK";
    default:
      break;
  }
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) {
    return std::string(1, static_cast<char>(code));
  }
  return std::to_string(code);
}

}  // namespace

Recorder::Recorder(const std::filesystem::path& file, const host::DateTime& start_time)
    : out_(file) {
  if (!out_) throw std::runtime_error("cannot write the recording " + file.string());
  const std::string time = format_date_time(start_time);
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
  line(at_ms, "key " + event_word(event, kKeyPressed, kKeyReleased) + " " + key_name(code));
}

void Recorder::pen(uint64_t at_ms, int32_t event, int32_t x, int32_t y) {
  std::string word = event == kPenMoved ? "move" : event_word(event, kPenPressed, kPenReleased);
  line(at_ms, "pen " + word + " " + std::to_string(x) + " " + std::to_string(y));
}

void Recorder::sys(uint64_t at_ms, int32_t message) {
  line(at_ms, "sys " + std::to_string(message));
}

void Recorder::shot(uint64_t at_ms, std::string_view name) {
  line(at_ms, "shot " + std::string(name));
}

}  // namespace vorbix::desktop
