// The phone body's geometry, in body units (one unit = one screen pixel at
// scale 1): where the screen sits and where each keypad button is.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace vorbix::desktop {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// What is printed on a button.
enum class Label { kSoftKey, kUp, kDown, kLeft, kRight, kOk, kDigit };

struct Button {
  int32_t key;  // the platform key code it sends
  Rect rect;
  Label label;
};

inline constexpr int kBodyWidth = 268;
inline constexpr int kBodyHeight = 484;
inline constexpr Rect kScreenRect{14, 20, 240, 320};

std::span<const Button> keypad_buttons();
// The button under a body point, if any.
const Button* button_at(int x, int y);

struct ScreenPoint {
  int x;
  int y;
};
// The screen pixel under a window point at `scale`, or none when the point is
// off the screen.
std::optional<ScreenPoint> screen_point(int window_x, int window_y, int scale);
// The screen pixel nearest a window point: where a dragged pen stays.
ScreenPoint clamped_screen_point(int window_x, int window_y, int scale);

}  // namespace vorbix::desktop
