#include "host/desktop/keymap.h"

#include <map>
#include <string>

#include "host/kit/device_profile.h"
#include "host/kit/key_names.h"

namespace vorbix::desktop {

std::optional<int32_t> phone_key_for(SDL_Keycode key) {
  // The profile's keyboard keys, by the codes SDL gives their names.
  static const std::map<SDL_Keycode, int32_t> kKeys = [] {
    std::map<SDL_Keycode, int32_t> keys;
    for (const host::PhoneKey& phone : host::kPhoneKeys) {
      for (const host::KeyboardKey& keyboard : phone.keyboard) {
        if (keyboard.sdl.empty()) continue;
        keys.emplace(SDL_GetKeyFromName(std::string(keyboard.sdl).c_str()), phone.code);
      }
    }
    return keys;
  }();
  if (const auto found = kKeys.find(key); found != kKeys.end()) return found->second;
  // Letter keys are their characters in SDL's key codes too.
  if (key >= 0 && key < 0x80) return host::key_for_character(static_cast<char32_t>(key));
  return std::nullopt;
}

}  // namespace vorbix::desktop
