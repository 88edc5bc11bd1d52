// SPDX-License-Identifier: Apache-2.0
// Scenario commands: how vorbix-run reads a line and what running it may use.
//
// A scenario is read completely before anything runs: every line is handed
// to the compiler its command name has in the command rows, which checks the
// words and returns the Action to run later. A bad line therefore stops the
// run (exit 2) before the game sees an event.
//
// Adding a command: write its compiler beside those of its kind (or in a
// file of its own, listed in commands.cpp) and give it a row in that file's
// kCommands (name, usage, what it does, compiler); --help and the commands
// table of docs/scenarios.md (`make docs`) are made from the rows:
//
//   Action compile_panel(const Line& line) {
//     expect_words(line, 1);  // the row's usage goes into the message
//     std::string file = line.words[0];
//     return [file](RunContext& run) {
//       ...;  // draw it; run.fail("...") for a failed expectation
//       run.input_router = [](const InputEvent& e) { ...; return true; };
//     };
//   }
//
// While `RunContext::input_router` is set, every `key`, `pen` and `tap`
// command offers its events to it first; an event it returns true for does
// not reach the game. Reset it to hand input back to the game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/errors.h"
#include "host/headless/options.h"
#include "host/kit/session.h"
#include "host/platform/platform.h"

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
  bool started = false;                       // `start` has run
  bool hidden = false;                        // a hide (sys 6) came after the last show
  // The heap as `heap-mark` found it: bytes in use and the latest number.
  struct HeapMark {
    std::size_t in_use = 0;
    uint64_t last = 0;
  };
  std::optional<HeapMark> heap_mark = std::nullopt;
  // Makes `platform` again in its place, as a fresh load of the game would
  // find it (`restart`); see platform_remaker.
  std::function<void()> remake_platform = nullptr;
  // Under --player-rules: keys, pen, hides and shows reach the game through
  // it, by the rules the desktop player and the page play by.
  host::Session* session = nullptr;

  // A failed expectation at the current line: throws ExpectationFailed.
  [[noreturn]] void fail(const std::string& why) const;
  // Hands one key or pen event to the router, or else to the game.
  void deliver(const InputEvent& event);
  // A system event for the game (a hide or a show through the session).
  void send_sys(int32_t message);
};

// What RunContext::remake_platform does for a platform kept in `slot`: ends
// it, puts the game's globals back as a fresh load has them, and makes it
// again from `config` in the same place, so `RunContext::platform` names the
// new one. Throws std::runtime_error where the build cannot do that.
std::function<void()> platform_remaker(std::optional<host::Platform>& slot,
                                       const host::Config& config);

using Action = std::function<void(RunContext&)>;
// Checks a line's words and returns what running it does; throws BadScenario.
using Compiler = Action (*)(const Line& line);

struct Command {
  std::string_view name;
  std::string_view usage;  // "key press|release|N CODE"; forms apart by " | "
  std::string_view does;   // its row of docs/scenarios.md, in Markdown
  Compiler compile;
};

// Every command, in the order --help lists them.
std::span<const Command> commands();
// The command `name`, or null when there is none.
const Command* find_command(std::string_view name);
// Its usage; the name itself for no command.
std::string_view command_usage(std::string_view name);

// The rows of each kind, each beside its compilers in the file of its name:
std::span<const Command> input_commands();   // launch, system events, keys, pen, time
std::span<const Command> fault_commands();   // what the platform refuses
std::span<const Command> heap_commands();    // what the game holds
std::span<const Command> screen_commands();  // what the screen shows
std::span<const Command> state_commands();   // the game's state and log
std::span<const Command> panel_commands();   // panel_command.cpp: the text panel
std::span<const Command> drive_commands();   // the drive's files

// Helpers for compilers; each throws BadScenario naming the line and why.
[[noreturn]] void bad_line(const Line& line, const std::string& why);
// Exactly `count` words, or a message showing the command's usage.
void expect_words(const Line& line, std::size_t count);
// Word `index` as a decimal (or 0x hexadecimal) integer within [min, max].
int64_t int_word(const Line& line, std::size_t index, std::string_view what, int64_t min,
                 int64_t max);

}  // namespace vorbix::headless
