// SPDX-License-Identifier: Apache-2.0
// Commands that read the state and the log: dump, expect, expect-log.
#include <cstdio>

#include "host/headless/commands.h"
#include "host/headless/state.h"

namespace vorbix::headless {

namespace {
// The state is read when the returned action runs, not when the line is compiled.
Action compile_dump(const Line& line) {
  expect_words(line, 0);
  return [](RunContext& run) {
    std::printf("%s\n", state_to_json(read_state(run.platform)).c_str());
    // Standard output may be buffered when it is a pipe; flushing hands the line over at once.
    std::fflush(stdout);
  };
}

// The field name and the JSON are checked while compiling, so a mistyped line is reported before
// its action runs. The code after each check relies on bad_line not returning.
Action compile_expect(const Line& line) {
  if (line.words.size() < 2)
    bad_line(line,
             "'expect' takes a field and a value (" + std::string(command_usage(line.name)) + ")");
  const std::string field = line.words[0];
  if (!is_state_field(field)) bad_line(line, "unknown state field '" + field + "'");
  // Cut from the raw rest, not from words[1], so a value with blanks inside stays whole. For
  // "screen 10" this is " 10"; the leading blank also spaces the error message below.
  const std::string value_text = line.rest.substr(field.size());
  const auto value = parse_json(value_text);
  if (!value) bad_line(line, "the value is not JSON:" + value_text);
  // Both sides are compared as to_json's text, so the scenario's own spelling of the value is not
  // what is compared.
  const std::string expected = to_json(*value);
  return [field, expected](RunContext& run) {
    for (const auto& [name, actual] : read_state(run.platform)) {
      if (name != field) continue;
      const std::string got = to_json(actual);
      if (got != expected) run.fail("expect " + field + ": expected " + expected + ", got " + got);
      return;
    }
  };
}

// Looks at the lines after the one the previous expect-log matched, so
// several expect-log lines can check what one command logged, in order.
Action compile_expect_log(const Line& line) {
  if (line.rest.empty()) {
    bad_line(line, "'expect-log' takes the text to look for (" +
                       std::string(command_usage(line.name)) + ")");
  }
  const std::string text = line.rest;
  return [text](RunContext& run) {
    // log_checked is the index of the first line not yet passed. Starting at 3 with a match at 5,
    // it becomes 6; a failed search leaves it as it was.
    const std::size_t from = run.log_checked;
    for (std::size_t i = from; i < run.log_lines.size(); ++i) {
      if (run.log_lines[i].find(text) == std::string::npos) continue;
      run.log_checked = i + 1;
      return;
    }
    std::string why =
        "expect-log: no log line after the previous expect-log's contains '" + text + "'";
    why += from == run.log_lines.size() ? " (none was written)" : "; the lines were:";
    for (std::size_t i = from; i < run.log_lines.size(); ++i) {
      // A copy, so trimming the line end for the message leaves the run's log unchanged.
      std::string shown = run.log_lines[i];
      while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
      why += "\n  " + shown;
    }
    run.fail(why);
  };
}

// This file's command rows (Command in commands.h).
constexpr Command kCommands[] = {
    {"dump", "dump", "prints the state as one JSON line on standard output", compile_dump},
    {"expect", "expect FIELD VALUE", "fails unless the state field equals VALUE, written as JSON",
     compile_expect},
    {"expect-log", "expect-log TEXT",
     "fails unless a log line contains TEXT (the rest of the line, blanks inside kept); it looks "
     "at the lines written after the one the previous `expect-log` matched (from the start for the "
     "first), so several `expect-log` lines check what one command logged, in order",
     compile_expect_log},
};

}  // namespace

std::span<const Command> state_commands() {
  return kCommands;
}

}  // namespace vorbix::headless
