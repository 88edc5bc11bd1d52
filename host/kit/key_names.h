// SPDX-License-Identifier: Apache-2.0
// The names of the phone's keys and of key and pen events, as scenarios,
// recordings and the front ends write them, so a recording's lines always
// read back as the events that made them.
//
// Keys: the names of the phone's keys (device_profile.h: UP DOWN LEFT RIGHT
// OK LSK RSK and the digits), a capital letter (it arrives as its character
// code), or else the code as a number. Key events: press, release. Pen events: press, release,
// move.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/vm.h"

namespace vorbix::host {

struct Name {
  std::string_view name;
  int32_t code;
};

inline constexpr Name kKeyEventNames[] = {
    {"press", VM_KEY_EVENT_PRESSED},
    {"release", VM_KEY_EVENT_RELEASED},
};
inline constexpr Name kPenEventNames[] = {
    {"press", VM_PEN_EVENT_PRESSED},
    {"release", VM_PEN_EVENT_RELEASED},
    {"move", VM_PEN_EVENT_MOVED},
};

// The code of a named key, a digit or a capital letter; nullopt otherwise
// (a number is the caller's to read).
std::optional<int32_t> key_code(std::string_view name);
// The key's name when it has one, else its code as a number.
std::string key_name(int32_t code);

// The digit or letter key a typed character stands for ('a' and 'A' are the
// same key); nullopt for any other character.
std::optional<int32_t> key_for_character(char32_t character);

// The value named `name` in `names`, and back (the number when unnamed).
std::optional<int32_t> named_code(std::span<const Name> names, std::string_view name);
std::string code_name(std::span<const Name> names, int32_t code);

// "UP DOWN LEFT RIGHT OK LSK RSK": the names of the keys that are not
// characters, for messages and help.
std::string key_name_list();

}  // namespace vorbix::host
