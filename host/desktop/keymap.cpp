#include "host/desktop/keymap.h"

#include "host/kit/key_names.h"
#include "platform/vm.h"

namespace vorbix::desktop {

std::optional<int32_t> phone_key_for(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return VM_KEY_UP;
    case SDLK_DOWN:
      return VM_KEY_DOWN;
    case SDLK_LEFT:
      return VM_KEY_LEFT;
    case SDLK_RIGHT:
      return VM_KEY_RIGHT;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      return VM_KEY_OK;
    case SDLK_F1:
    case SDLK_LCTRL:
      return VM_KEY_LEFT_SOFTKEY;
    case SDLK_F2:
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
      return VM_KEY_RIGHT_SOFTKEY;
    case SDLK_KP_0:
      return '0';
    default:
      break;
  }
  // SDL numbers the keypad digits 1 to 9 in a row, with 0 after them.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<int32_t>('1' + (key - SDLK_KP_1));
  // Digit and letter keys are their characters in SDL's key codes too.
  if (key >= 0 && key < 0x80) return host::key_for_character(static_cast<char32_t>(key));
  return std::nullopt;
}

}  // namespace vorbix::desktop
