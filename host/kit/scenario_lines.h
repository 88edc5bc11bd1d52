// SPDX-License-Identifier: Apache-2.0
// The scenario lines that input becomes, written in one place for every
// recorder (the desktop player, the page) and the soak, in the words the
// runner's reader takes back (key_names.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorbix::host {

std::string key_line(int32_t event, int32_t code);          // "key press DOWN"
std::string pen_line(int32_t event, int32_t x, int32_t y);  // "pen move 10 20"
std::string sys_line(int32_t message);                      // "sys 6"
std::string wait_line(uint64_t ms);                         // "wait 250"
std::string shot_line(std::string_view name);               // "shot vorbix-001"
inline constexpr std::string_view kStartLine = "start";

}  // namespace vorbix::host
