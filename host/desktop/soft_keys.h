// What the soft keys do on the screen the game shows now.
//
// The one file of the player that reads the game's state: the keypad's
// pictures follow the game's screen, which the platform never sees.
#pragma once

#include "host/desktop/skin.h"

namespace vorbix::desktop {

SoftKeys current_soft_keys();

}  // namespace vorbix::desktop
