// Paints the phone body and its keypad around the screen, in code: no
// picture or font files from the machine.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <set>

namespace vorbix::desktop {

// Paints the whole body at `scale` window pixels per body unit; buttons whose
// key is in `held` are drawn pressed. The screen rectangle is left dark for
// the caller to fill.
void paint_body(SDL_Renderer* renderer, int scale, const std::set<int32_t>& held);

}  // namespace vorbix::desktop
