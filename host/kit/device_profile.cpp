/*
 * Finds phone keys by platform code or by browser key press, and words a row's keyboard keys for
 * help texts. A browser press is matched by its code against the rows first, and only then by the
 * character it types.
 */
#include "host/kit/device_profile.h"

#include "host/kit/key_names.h"

namespace vorbix::host {

const PhoneKey* phone_key(int32_t code) {
  for (const PhoneKey& key : kPhoneKeys) {
    if (key.code == code) return &key;
  }
  return nullptr;
}

std::optional<int32_t> key_for_dom(std::string_view code, std::string_view key) {
  for (const PhoneKey& phone : kPhoneKeys) {
    for (const KeyboardKey& keyboard : phone.keyboard) {
      // Unused keyboard entries have an empty dom, which an empty code would otherwise match.
      if (!keyboard.dom.empty() && keyboard.dom == code) return phone.code;
    }
  }
  // A letter as the keyboard's layout types it (a French keyboard's A is at
  // the code "KeyQ").
  if (key.size() == 1) return key_for_character(static_cast<unsigned char>(key[0]));
  return std::nullopt;
}

bool is_typed(const PhoneKey& key) {
  return key.name.size() == 1 && key_for_character(static_cast<unsigned char>(key.name[0]));
}

std::string keyboard_keys_text(const PhoneKey& key) {
  std::string text;
  std::size_t count = 0;
  // Counted ahead so the last separator can differ: with three names, the second is preceded by ",
  // " and the third by " or ".
  for (const KeyboardKey& keyboard : key.keyboard) count += keyboard.shown.empty() ? 0 : 1;
  std::size_t written = 0;
  for (const KeyboardKey& keyboard : key.keyboard) {
    if (keyboard.shown.empty()) continue;
    if (written > 0) text += written + 1 == count ? " or " : ", ";
    text += keyboard.shown;
    ++written;
  }
  return text;
}

}  // namespace vorbix::host
