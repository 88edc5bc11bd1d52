// Scenario commands: how vorbix-run reads a line and what running it may use.
//
// A scenario is read completely before anything runs: every line is handed
// to the compiler registered for its command name, which checks the words
// and returns the Action to run later. A bad line therefore stops the run
// (exit 2) before the game sees an event.
//
// Adding a command from its own file (nothing else needs to change, every
// file of host/headless is linked into vorbix-run):
//
//   namespace {
//   Action compile_panel(const Line& line) {
//     expect_words(line, 1, "panel FILE");
//     std::string file = line.words[0];
//     return [file](RunContext& run) {
//       ...;  // draw it; run.fail("...") for a failed expectation
//       run.input_router = [](const InputEvent& e) { ...; return true; };
//     };
//   }
//   const CommandRegistrar panel_command{"panel", compile_panel};
//   }  // namespace
//
// While `RunContext::input_router` is set, every `key`, `pen` and `tap`
// command offers its events to it first; an event it returns true for does
// not reach the game. Reset it to hand input back to the game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/platform.h"
#include "host/headless/errors.h"
#include "host/headless/options.h"

namespace vorbix::headless {

// One command line of a scenario, comment removed.
struct Line {
  Location where;
  std::string name;                // the command
  std::vector<std::string> words;  // what follows it, split at blanks
  std::string rest;                // what follows it, as written (trimmed)
};

struct InputEvent {
  enum class Kind { key, pen };
  Kind kind = Kind::key;
  int32_t event = 0;
  int32_t code = 0;  // key: the key code
  int32_t x = 0;     // pen
  int32_t y = 0;     // pen
};

// What the commands of one scenario share while it runs.
struct RunContext {
  host::Platform& platform;
  const Options& options;
  Location where;  // the line being run
  std::function<bool(const InputEvent&)> input_router;
  const std::vector<std::string>& log_lines;  // every game log line so far
  std::size_t log_checked = 0;                // lines up to the last expect-log's match

  // A failed expectation at the current line: throws ExpectationFailed.
  [[noreturn]] void fail(const std::string& why) const;
  // Hands one key or pen event to the router, or else to the game.
  void deliver(const InputEvent& event);
};

using Action = std::function<void(RunContext&)>;
// Checks a line's words and returns what running it does; throws BadScenario.
using Compiler = std::function<Action(const Line&)>;

// Later registrations of a name replace earlier ones.
void register_command(const std::string& name, Compiler compile);
// Null when no command of that name exists.
const Compiler* find_command(const std::string& name);

struct CommandRegistrar {
  CommandRegistrar(const std::string& name, Compiler compile) {
    register_command(name, std::move(compile));
  }
};

// Helpers for compilers; each throws BadScenario naming the line and why.
[[noreturn]] void bad_line(const Line& line, const std::string& why);
// Exactly `count` words, or a message showing `usage`.
void expect_words(const Line& line, std::size_t count, std::string_view usage);
// Word `index` as a decimal (or 0x hexadecimal) integer within [min, max].
int64_t int_word(const Line& line, std::size_t index, std::string_view what, int64_t min,
                 int64_t max);

}  // namespace vorbix::headless
