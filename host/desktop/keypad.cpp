/*
 * Builds the button table once from the device profile and converts between body units and window
 * pixels. Drawing positions and hit tests both go through to_window, so a press lands on the
 * button whose window rectangle holds it. The table never changes after start-up, which keeps the
 * pointers handed out valid.
 */
#include "host/desktop/keypad.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorbix::desktop {
namespace {

// A button for each phone key of the profile that has a place on the body.
std::vector<Button> profile_buttons() {
  std::vector<Button> buttons;
  for (const host::PhoneKey& key : host::kPhoneKeys) {
    const host::KeypadPlace& place = key.place;
    if (place.w > 0) buttons.push_back({key.code, {place.x, place.y, place.w, place.h}, key.face});
  }
  return buttons;
}

const std::vector<Button> kButtons = profile_buttons();

}  // namespace

std::span<const Button> keypad_buttons() {
  return kButtons;
}

const Button* button_for_key(int32_t key) {
  for (const Button& button : kButtons) {
    if (button.key == key) return &button;
  }
  return nullptr;
}

Placement Placement::fitting(int width, int height) {
  const double scale =
      std::min(static_cast<double>(width) / kBodyWidth, static_cast<double>(height) / kBodyHeight);
  // Measured at origin 0 first, since centring needs the rounded size. A 536 x 1000 window gives
  // scale 2 and a 536 x 968 body, placed at (0, 16).
  Placement placement{scale, 0, 0};
  const Rect body = placement.to_window({0, 0, kBodyWidth, kBodyHeight});
  placement.x = (width - body.w) / 2;
  placement.y = (height - body.h) / 2;
  return placement;
}

Rect Placement::to_window(const Rect& body) const {
  auto edge = [this](int at, int origin) {
    return origin + static_cast<int>(std::lround(at * scale));
  };
  // At scale 1.5, a unit-wide rectangle at 1 spans 2 to 3 and its neighbour starts at 3; rounding
  // the width by itself would give 2 and overlap it.
  const int left = edge(body.x, x), top = edge(body.y, y);
  return {left, top, edge(body.x + body.w, x) - left, edge(body.y + body.h, y) - top};
}

const Button* Placement::button_at(int window_x, int window_y) const {
  for (const Button& button : kButtons) {
    if (to_window(button.rect).contains(window_x, window_y)) return &button;
  }
  return nullptr;
}

std::optional<ScreenPoint> Placement::screen_point(int window_x, int window_y) const {
  if (!to_window(kScreenRect).contains(window_x, window_y)) return std::nullopt;
  return clamped_screen_point(window_x, window_y);
}

ScreenPoint Placement::clamped_screen_point(int window_x, int window_y) const {
  // SDL's nearest-neighbour stretch shows at a window pixel the screen pixel
  // under that pixel's centre; the pen takes the same one.
  const Rect screen = to_window(kScreenRect);
  auto along = [](int at, int origin, int window_size, int screen_size) {
    // With no width, the clamp bounds would cross and the division would be by zero.
    if (window_size <= 0) return 0;
    const long long offset = std::clamp(at - origin, 0, window_size - 1);
    // Doubling keeps the half-pixel centre in integers. For 240 pixels stretched to 360, offset 1
    // gives 3 * 240 / 720 = 1 and the last, 359, gives 239.
    return static_cast<int>((2 * offset + 1) * screen_size / (2LL * window_size));
  };
  return {along(window_x, screen.x, screen.w, kScreenRect.w),
          along(window_y, screen.y, screen.h, kScreenRect.h)};
}

}  // namespace vorbix::desktop
