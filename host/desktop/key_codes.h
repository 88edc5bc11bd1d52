// The platform's key and pen event values the player sends.
#pragma once

#include <cstdint>

namespace vorbix::desktop {

// Digit keys are sent as their characters ('0' is 48), so negative codes keep the special keys
// apart from them.
inline constexpr int32_t kKeyUp = -1;
inline constexpr int32_t kKeyDown = -2;
inline constexpr int32_t kKeyLeft = -3;
inline constexpr int32_t kKeyRight = -4;
inline constexpr int32_t kKeyOk = -5;
inline constexpr int32_t kKeyLeftSoft = -6;
inline constexpr int32_t kKeyRightSoft = -7;

// Values have meaning only within their own kind of event: 1 is a release for a key but a press
// for the pen.
inline constexpr int32_t kKeyReleased = 1;
inline constexpr int32_t kKeyPressed = 2;

inline constexpr int32_t kPenPressed = 1;
inline constexpr int32_t kPenReleased = 2;
inline constexpr int32_t kPenMoved = 3;

inline constexpr int32_t kSysShown = 1;
inline constexpr int32_t kSysQuit = 5;
inline constexpr int32_t kSysHidden = 6;

}  // namespace vorbix::desktop
