// The names of the phone's keys and of key and pen events, as scenarios,
// recordings and the front ends write them. One table, so a recording's
// lines always read back as the events that made them.
//
// Keys: UP DOWN LEFT RIGHT OK LSK RSK (the soft keys), a digit or a capital
// letter (they arrive as their character codes), or else the code as a
// number. Key events: press, release. Pen events: press, release, move.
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

inline constexpr Name kKeyNames[] = {
    {"UP", VM_KEY_UP},
    {"DOWN", VM_KEY_DOWN},
    {"LEFT", VM_KEY_LEFT},
    {"RIGHT", VM_KEY_RIGHT},
    {"OK", VM_KEY_OK},
    {"LSK", VM_KEY_LEFT_SOFTKEY},
    {"RSK", VM_KEY_RIGHT_SOFTKEY},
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

// "UP DOWN LEFT RIGHT OK LSK RSK": the key names, for messages and help.
std::string key_name_list();

}  // namespace vorbix::host
