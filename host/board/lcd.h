// SPDX-License-Identifier: Apache-2.0
// The PL110 colour LCD at the platform's screen size, 16 bits a pixel as
// RGB565 (red in the top five bits), scanning the host's own screen buffer:
// what the game composed is what the panel shows, with no copy.
#pragma once

#include <cstdint>

namespace vorbix::board {

void lcd_on(const uint16_t* screen);
// Points the panel at `screen` (when the buffer it scans is another one).
void lcd_show(const uint16_t* screen);

}  // namespace vorbix::board
