// SPDX-License-Identifier: Apache-2.0
// The comment lines that begin a recording: what it is, and the command that
// replays it, as every recorder (the desktop player, the page, the soak)
// writes them.
//
// A header line must stay a comment whatever it names: a path holding a line
// feed would otherwise end the line early and the rest would run as a
// scenario line on replay. So every character below a space (and DEL) is
// written as an escape, never as itself.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vorbix::host {

// What a header says when the recorder cannot name the runner's path.
inline constexpr const char* kWhereTheRunnerIs =
    "vorbix-run is built with the game's source: make build, then it is "
    "build/default/host/headless/vorbix-run.";

// A word as a POSIX shell reads it back: as it is when plain, else in single
// quotes, or as $'...' with escapes when it holds a control character.
std::string shell_word(std::string_view word);

// "# LINE\n" for each of `about`'s lines (split at '\n'), then
// "# Replay it with: COMMAND\n" with each word of `command` shell-quoted.
std::string recording_header(std::string_view about, std::span<const std::string> command);

}  // namespace vorbix::host
