// SPDX-License-Identifier: Apache-2.0
// F12: the game's 240 x 320 screen as a PNG.
#pragma once

#include <cstdint>
#include <filesystem>

namespace vorbix::desktop {

// Writes vorbix-NNN.png with the first free NNN into `folder` (made when
// missing) and returns its absolute path; throws std::runtime_error when it
// cannot.
std::filesystem::path write_screenshot(const uint16_t* screen, const std::filesystem::path& folder);

}  // namespace vorbix::desktop
