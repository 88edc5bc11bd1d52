// SPDX-License-Identifier: Apache-2.0
// The window's own icon, so that docks and task bars show Vorbix even where
// they do not look the window's class up in the installed launchers.
#pragma once

#include <SDL.h>

#include <span>

namespace vorbix::desktop {

// assets/icons/64x64.png, compiled in (window_icon_png.cpp, made by CMake).
extern const std::span<const unsigned char> kWindowIconPng;

// Gives `window` the icon; a window without one keeps the desktop's default.
void set_window_icon(SDL_Window* window);

}  // namespace vorbix::desktop
