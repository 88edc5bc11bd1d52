/*
 * Picks the two soft-key pictures from the screen held in the game's global app_cntrl; a screen
 * not listed gets kNothing on both keys.
 */
#include "host/desktop/soft_keys.h"

#include "app/vorbix.h"

namespace vorbix::desktop {

SoftKeys current_soft_keys() {
  switch (app_cntrl.screen) {
    case SCREEN_WELCOME:
      return {SoftKeyAction::kStart, SoftKeyAction::kNothing};
    case SCREEN_MAIN_MENU:
      return {SoftKeyAction::kSound, SoftKeyAction::kExit};
    case SCREEN_LEARN_ABC:
    case SCREEN_FIND_WORDS:
    case SCREEN_PLAY_WITH_COLORS:
      return {SoftKeyAction::kNothing, SoftKeyAction::kBack};
    default:
      return {};
  }
}

}  // namespace vorbix::desktop
