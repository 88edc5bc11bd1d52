// SPDX-License-Identifier: Apache-2.0
// Reading the line-based text files the runner takes: scenarios and panel
// descriptions share one idea of blanks, words and numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorbix::headless {

bool is_blank(char c);  // a space, a tab, or the CR of a CR LF line end

// The blank-separated words of `text`.
std::vector<std::string> split_words(std::string_view text);

// A whole word as an integer: an optional sign, then decimal digits or
// 0x and hexadecimal digits. Empty for anything else, or on overflow.
std::optional<int64_t> parse_integer(std::string_view word);

}  // namespace vorbix::headless
