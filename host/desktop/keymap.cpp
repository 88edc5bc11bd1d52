#include "host/desktop/keymap.h"

#include "host/desktop/key_codes.h"

namespace vorbix::desktop {

std::optional<int32_t> phone_key_for(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return kKeyUp;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      return kKeyOk;
    case SDLK_F1:
    case SDLK_LCTRL:
      return kKeyLeftSoft;
    case SDLK_F2:
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
      return kKeyRightSoft;
    case SDLK_KP_0:
      return '0';
    default:
      break;
  }
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<int32_t>('0' + (key - SDLK_0));
  // SDL numbers the keypad digits 1 to 9 in a row, with 0 after them.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<int32_t>('1' + (key - SDLK_KP_1));
  // Letters reach the phone as their capitals' character codes.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<int32_t>('A' + (key - SDLK_a));
  return std::nullopt;
}

}  // namespace vorbix::desktop
