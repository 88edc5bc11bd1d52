// SPDX-License-Identifier: Apache-2.0
// The phone body's geometry, in body units (one unit = one screen pixel at
// scale 1): where the screen sits and where each keypad button is (from the
// device profile's rows); and where the body lies in a window of any size.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "host/kit/device_profile.h"
#include "host/platform/surface.h"

namespace vorbix::desktop {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// What is printed on a button.
using Label = host::KeyFace;

struct Button {
  int32_t key;  // the platform key code it sends
  Rect rect;
  Label label;
};

inline constexpr int kBodyWidth = 268;
inline constexpr int kBodyHeight = 484;
inline constexpr Rect kScreenRect{14, 20, host::kScreenWidth, host::kScreenHeight};

std::span<const Button> keypad_buttons();
const Button* button_for_key(int32_t key);

struct ScreenPoint {
  int x;
  int y;
};

// The body drawn `scale` window pixels per body unit (any positive value:
// sampling stays nearest-neighbour), its top-left corner at window (x, y).
struct Placement {
  double scale = 1;
  int x = 0;
  int y = 0;

  // The largest body that fits a `width` x `height` window, centred in it.
  static Placement fitting(int width, int height);

  // A body rectangle in window pixels. Edges are rounded one by one, so
  // rectangles that touch in the body touch in the window too.
  Rect to_window(const Rect& body) const;
  // The button under a window point, if any.
  const Button* button_at(int window_x, int window_y) const;
  // The screen pixel under a window point, or none when it is off the screen.
  std::optional<ScreenPoint> screen_point(int window_x, int window_y) const;
  // The screen pixel nearest a window point: where a dragged pen stays.
  ScreenPoint clamped_screen_point(int window_x, int window_y) const;
};

}  // namespace vorbix::desktop
