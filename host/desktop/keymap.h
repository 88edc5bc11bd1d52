// SPDX-License-Identifier: Apache-2.0
// Which platform key a desktop keyboard key stands for.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace vorbix::desktop {

// The platform key code for `key`, or none when it is not a phone key.
std::optional<int32_t> phone_key_for(SDL_Keycode key);

}  // namespace vorbix::desktop
