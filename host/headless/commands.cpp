#include "host/headless/commands.h"

#include <optional>

#include "host/headless/words.h"
#include "host/kit/drive_files.h"

namespace vorbix::headless {

namespace {

// Every scenario command: its name, its usage as `--help` and errors show
// it (docs/scenarios.md describes each, and a test checks that its table
// lists these usages), and its compiler.
constexpr Command kCommands[] = {
    {"start", "start", compile_start},
    {"restart", "restart", compile_restart},
    {"sys", "sys N", compile_sys},
    {"key", "key press|release|N CODE", compile_key},
    {"pen", "pen press|release|move|N X Y", compile_pen},
    {"tap", "tap X Y", compile_tap},
    {"wait", "wait MS", compile_wait},
    {"fail-alloc", "fail-alloc N", compile_fail_alloc},
    {"fail-alloc-over", "fail-alloc-over BYTES", compile_fail_alloc_over},
    {"fail-timer", "fail-timer N", compile_fail_timer},
    {"fail-file", "fail-file open|read|write N", compile_fail_file},
    {"fail-layer", "fail-layer N", compile_fail_layer},
    {"fail-tune", "fail-tune N", compile_fail_tune},
    {"heap-mark", "heap-mark", compile_heap_mark},
    {"expect-no-leaks", "expect-no-leaks", compile_expect_no_leaks},
    {"expect-invariants", "expect-invariants", compile_expect_invariants},
    {"shot", "shot NAME", compile_shot},
    {"golden", "golden NAME", compile_golden},
    {"expect-pixel", "expect-pixel X Y 0xRRRR", compile_expect_pixel},
    {"dump", "dump", compile_dump},
    {"expect", "expect FIELD VALUE", compile_expect},
    {"expect-log", "expect-log TEXT", compile_expect_log},
    {"panel", "panel FILE | panel off", compile_panel},
    {host::kDriveFileCommand, "drive-file NAME HEX", compile_drive_file},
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

std::span<const Command> commands() {
  return kCommands;
}

const Command* find_command(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

std::string_view command_usage(std::string_view name) {
  const Command* command = find_command(name);
  return command ? command->usage : name;
}

void bad_line(const Line& line, const std::string& why) {
  throw BadScenario(line.where.str() + ": " + why);
}

void expect_words(const Line& line, std::size_t count) {
  if (line.words.size() != count) {
    bad_line(line, "'" + line.name + "' takes " + std::to_string(count) +
                       (count == 1 ? " argument" : " arguments") + " (" +
                       std::string(command_usage(line.name)) + "), got " +
                       std::to_string(line.words.size()));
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
