/*
 * Translates key and event codes to the words scenarios use, and back. Keys are looked up in the
 * phone key table first, then as capital letters, which have no row there; a code with no name is
 * written as a decimal number.
 */
#include "host/kit/key_names.h"

#include "host/kit/device_profile.h"

namespace vorbix::host {
namespace {

bool is_digit(char32_t c) {
  return c >= '0' && c <= '9';
}
bool is_capital(char32_t c) {
  return c >= 'A' && c <= 'Z';
}

}  // namespace

std::optional<int32_t> named_code(std::span<const Name> names, std::string_view name) {
  for (const Name& entry : names) {
    if (entry.name == name) return entry.code;
  }
  return std::nullopt;
}

std::string code_name(std::span<const Name> names, int32_t code) {
  for (const Name& entry : names) {
    if (entry.code == code) return std::string(entry.name);
  }
  return std::to_string(code);
}

std::optional<int32_t> key_code(std::string_view name) {
  for (const PhoneKey& key : kPhoneKeys) {
    if (key.name == name) return key.code;
  }
  // Small letters are refused here: "A" gives 65, "a" gives nothing.
  if (name.size() == 1 && is_capital(name[0])) return name[0];
  return std::nullopt;
}

std::string key_name(int32_t code) {
  if (const PhoneKey* key = phone_key(code)) return std::string(key->name);
  // A negative code converts to a huge char32_t, fails the range test and is written as a number.
  if (is_capital(code)) return std::string(1, static_cast<char>(code));
  return std::to_string(code);
}

std::optional<int32_t> key_for_character(char32_t character) {
  // Folding to capitals first lets one range test serve both cases: 'q' (113) becomes 'Q' (81).
  if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
  if (is_digit(character) || is_capital(character)) return static_cast<int32_t>(character);
  return std::nullopt;
}

std::string key_name_list() {
  std::string list;
  for (const PhoneKey& key : kPhoneKeys) {
    if (is_typed(key)) continue;
    if (!list.empty()) list += ' ';
    list += key.name;
  }
  return list;
}

}  // namespace vorbix::host
