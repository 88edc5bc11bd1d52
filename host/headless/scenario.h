// SPDX-License-Identifier: Apache-2.0
// Reading a scenario file: one command a line, `#` starts a comment.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/commands.h"

namespace vorbix::headless {

struct Step {
  Location where;
  Action action;
};

// Splits `text` into command lines. A `#` that begins a word (at the start of
// a line or after a blank) and is not inside double quotes starts a comment;
// blank lines and comment lines are dropped.
std::vector<Line> split_lines(std::string_view text, const std::string& file);

// Compiles every line with its command's compiler; throws BadScenario for the
// first unreadable file, unknown command or bad argument.
std::vector<Step> compile_scenario(const std::filesystem::path& file);
std::vector<Step> compile_lines(const std::vector<Line>& lines);

}  // namespace vorbix::headless
