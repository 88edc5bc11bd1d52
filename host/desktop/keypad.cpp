#include "host/desktop/keypad.h"

#include <algorithm>

#include "platform/vm.h"

namespace vorbix::desktop {
namespace {

// The soft keys sit under the screen's corners, the arrows around OK on the
// left, the digits in the phone's usual 1-2-3 grid on the right.
constexpr Button kButtons[] = {
    {VM_KEY_LEFT_SOFTKEY, {14, 350, 62, 18}, Label::kSoftKey},
    {VM_KEY_RIGHT_SOFTKEY, {192, 350, 62, 18}, Label::kSoftKey},
    {VM_KEY_UP, {47, 373, 34, 28}, Label::kUp},
    {VM_KEY_DOWN, {47, 439, 34, 28}, Label::kDown},
    {VM_KEY_LEFT, {15, 403, 30, 34}, Label::kLeft},
    {VM_KEY_RIGHT, {83, 403, 30, 34}, Label::kRight},
    {VM_KEY_OK, {47, 403, 34, 34}, Label::kOk},
    {'1', {138, 374, 34, 20}, Label::kDigit},
    {'2', {178, 374, 34, 20}, Label::kDigit},
    {'3', {218, 374, 34, 20}, Label::kDigit},
    {'4', {138, 398, 34, 20}, Label::kDigit},
    {'5', {178, 398, 34, 20}, Label::kDigit},
    {'6', {218, 398, 34, 20}, Label::kDigit},
    {'7', {138, 422, 34, 20}, Label::kDigit},
    {'8', {178, 422, 34, 20}, Label::kDigit},
    {'9', {218, 422, 34, 20}, Label::kDigit},
    {'0', {178, 446, 34, 20}, Label::kDigit},
};

}  // namespace

std::span<const Button> keypad_buttons() {
  return kButtons;
}

const Button* button_at(int x, int y) {
  for (const Button& button : kButtons) {
    if (button.rect.contains(x, y)) return &button;
  }
  return nullptr;
}

std::optional<ScreenPoint> screen_point(int window_x, int window_y, int scale) {
  const Rect on_window{kScreenRect.x * scale, kScreenRect.y * scale, kScreenRect.w * scale,
                       kScreenRect.h * scale};
  if (!on_window.contains(window_x, window_y)) return std::nullopt;
  return clamped_screen_point(window_x, window_y, scale);
}

ScreenPoint clamped_screen_point(int window_x, int window_y, int scale) {
  const int x = std::clamp(window_x - kScreenRect.x * scale, 0, kScreenRect.w * scale - 1);
  const int y = std::clamp(window_y - kScreenRect.y * scale, 0, kScreenRect.h * scale - 1);
  return {x / scale, y / scale};
}

}  // namespace vorbix::desktop
