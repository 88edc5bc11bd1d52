#include "host/headless/commands.h"

#include <optional>

#include "host/headless/words.h"
#include "host/kit/drive_files.h"

namespace vorbix::headless {

namespace {

struct Command {
  std::string_view name;
  Compiler compile;
};

// Every scenario command (docs/scenarios.md describes each).
constexpr Command kCommands[] = {
    {"start", compile_start},
    {"restart", compile_restart},
    {"sys", compile_sys},
    {"key", compile_key},
    {"pen", compile_pen},
    {"tap", compile_tap},
    {"wait", compile_wait},
    {"fail-alloc", compile_fail_alloc},
    {"fail-alloc-over", compile_fail_alloc_over},
    {"fail-timer", compile_fail_timer},
    {"fail-file", compile_fail_file},
    {"fail-layer", compile_fail_layer},
    {"fail-tune", compile_fail_tune},
    {"heap-mark", compile_heap_mark},
    {"expect-no-leaks", compile_expect_no_leaks},
    {"expect-invariants", compile_expect_invariants},
    {"shot", compile_shot},
    {"golden", compile_golden},
    {"expect-pixel", compile_expect_pixel},
    {"dump", compile_dump},
    {"expect", compile_expect},
    {"expect-log", compile_expect_log},
    {"panel", compile_panel},
    {host::kDriveFileCommand, compile_drive_file},
};

}  // namespace

void RunContext::fail(const std::string& why) const {
  throw ExpectationFailed(where.str() + ": " + why);
}

void RunContext::deliver(const InputEvent& event) {
  if (input_router && input_router(event)) return;
  if (event.kind == InputEvent::Kind::key) {
    platform.key_event(event.event, event.code);
  } else {
    platform.pen_event(event.event, event.x, event.y);
  }
}

Compiler find_command(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return command.compile;
  }
  return nullptr;
}

void bad_line(const Line& line, const std::string& why) {
  throw BadScenario(line.where.str() + ": " + why);
}

void expect_words(const Line& line, std::size_t count, std::string_view usage) {
  if (line.words.size() != count) {
    bad_line(line, "'" + line.name + "' takes " + std::to_string(count) +
                       (count == 1 ? " argument" : " arguments") + " (" + std::string(usage) +
                       "), got " + std::to_string(line.words.size()));
  }
}

int64_t int_word(const Line& line, std::size_t index, std::string_view what, int64_t min,
                 int64_t max) {
  const std::string& word = line.words.at(index);
  const std::optional<int64_t> parsed = parse_integer(word);
  if (!parsed) bad_line(line, std::string(what) + " must be an integer, got '" + word + "'");
  const int64_t value = *parsed;
  if (value < min || value > max) {
    bad_line(line, std::string(what) + " must be in " + std::to_string(min) + ".." +
                       std::to_string(max) + ", got " + word);
  }
  return value;
}

}  // namespace vorbix::headless
