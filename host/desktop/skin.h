// SPDX-License-Identifier: Apache-2.0
// Paints the phone body and its keypad around the screen, in code: no
// picture or font files from the machine.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <set>

#include "host/desktop/keypad.h"
#include "host/soft_keys/soft_keys.h"

namespace vorbix::desktop {

// A soft key is drawn with the picture the game itself uses for what it does.
using SoftKeyAction = soft_key::Action;
using soft_key::SoftKeys;

// Paints the window's background and the whole body; buttons whose key is in
// `held` are drawn pressed. The screen rectangle is left dark for the caller.
void paint_body(SDL_Renderer* renderer, const Placement& placement, const std::set<int32_t>& held,
                SoftKeys soft_keys);

// Paints one button again, over the body, and returns the window rectangle
// it covered (shadow included).
Rect paint_button(SDL_Renderer* renderer, const Placement& placement, const Button& button,
                  bool pressed, SoftKeys soft_keys);

}  // namespace vorbix::desktop
