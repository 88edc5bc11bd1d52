#include "host/desktop/skin.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/desktop/keypad.h"

namespace vorbix::desktop {
namespace {

struct Colour {
  uint8_t r, g, b;
};

constexpr Colour kBody{0x3a, 0x3f, 0x4b};
constexpr Colour kBezel{0x15, 0x17, 0x1c};
constexpr Colour kShadow{0x22, 0x25, 0x2c};
constexpr Colour kKeyFace{0xe4, 0xe6, 0xeb};
constexpr Colour kSoftKeyFace{0xc3, 0xd1, 0xe8};
constexpr Colour kOkFace{0xf2, 0xb8, 0x4b};
constexpr Colour kPressedFace{0x9a, 0xa0, 0xab};
constexpr Colour kInk{0x2a, 0x2d, 0x34};

// 5 x 7 dot glyphs for the digits and the letters of "OK", one row a string.
constexpr const char* kDigitGlyphs[10][7] = {
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
};
constexpr const char* kGlyphO[7] = {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
constexpr const char* kGlyphK[7] = {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"};
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kDot = 2;  // body units per glyph dot

class Painter {
 public:
  Painter(SDL_Renderer* renderer, int scale) : renderer_(renderer), scale_(scale) {}

  void colour(Colour c) { SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 0xff); }

  // A rectangle with corners of `radius` body units, filled row by row at
  // window resolution so the curve stays smooth at every scale.
  void round_rect(const Rect& r, int radius) {
    const int x = r.x * scale_, y = r.y * scale_, w = r.w * scale_, h = r.h * scale_;
    const double rad = std::min({radius * scale_, w / 2, h / 2});
    rows_.clear();
    for (int row = 0; row < h; ++row) {
      double inset = 0;
      double from_edge = std::min(row, h - 1 - row) + 0.5;
      if (from_edge < rad) {
        double dy = rad - from_edge;
        inset = rad - std::sqrt(rad * rad - dy * dy);
      }
      int dx = static_cast<int>(std::lround(inset));
      rows_.push_back({x + dx, y + row, w - 2 * dx, 1});
    }
    SDL_RenderFillRects(renderer_, rows_.data(), static_cast<int>(rows_.size()));
  }

  // A triangle pointing `dx`, `dy` (one of them 0, the other +-1), centred
  // on a body point, `size` body units across.
  void arrow(int cx, int cy, int dx, int dy, int size) {
    const int half = size * scale_ / 2;
    const int centre_x = cx * scale_, centre_y = cy * scale_;
    const int depth = half;  // apex to base
    rows_.clear();
    for (int step = 0; step < depth; ++step) {
      // Distance from the apex decides the row's half-width.
      int width = step * half / depth;
      int along = step - depth / 2;
      if (dy != 0) {
        int row = centre_y + (dy < 0 ? along : -along);
        rows_.push_back({centre_x - width, row, 2 * width + 1, 1});
      } else {
        int column = centre_x + (dx < 0 ? along : -along);
        rows_.push_back({column, centre_y - width, 1, 2 * width + 1});
      }
    }
    SDL_RenderFillRects(renderer_, rows_.data(), static_cast<int>(rows_.size()));
  }

  void glyph(const char* const rows[kGlyphHeight], int x, int y) {
    rows_.clear();
    for (int gy = 0; gy < kGlyphHeight; ++gy) {
      for (int gx = 0; gx < kGlyphWidth; ++gx) {
        if (rows[gy][gx] != '#') continue;
        rows_.push_back(
            {(x + gx * kDot) * scale_, (y + gy * kDot) * scale_, kDot * scale_, kDot * scale_});
      }
    }
    SDL_RenderFillRects(renderer_, rows_.data(), static_cast<int>(rows_.size()));
  }

 private:
  SDL_Renderer* renderer_;
  int scale_;
  std::vector<SDL_Rect> rows_;
};

Colour face_of(const Button& button, bool pressed) {
  if (pressed) return kPressedFace;
  switch (button.label) {
    case Label::kSoftKey:
      return kSoftKeyFace;
    case Label::kOk:
      return kOkFace;
    default:
      return kKeyFace;
  }
}

void paint_label(Painter& paint, const Button& button, const Rect& r) {
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  const int glyph_w = kGlyphWidth * kDot, glyph_h = kGlyphHeight * kDot;
  paint.colour(kInk);
  switch (button.label) {
    case Label::kSoftKey:
      // Phones mark their soft keys with a plain bar.
      paint.round_rect({cx - 9, cy - 1, 18, 3}, 1);
      break;
    case Label::kUp:
      paint.arrow(cx, cy, 0, -1, 14);
      break;
    case Label::kDown:
      paint.arrow(cx, cy, 0, 1, 14);
      break;
    case Label::kLeft:
      paint.arrow(cx, cy, -1, 0, 14);
      break;
    case Label::kRight:
      paint.arrow(cx, cy, 1, 0, 14);
      break;
    case Label::kOk:
      paint.glyph(kGlyphO, cx - glyph_w - 1, cy - glyph_h / 2);
      paint.glyph(kGlyphK, cx + 1, cy - glyph_h / 2);
      break;
    case Label::kDigit:
      paint.glyph(kDigitGlyphs[button.key - '0'], cx - glyph_w / 2, cy - glyph_h / 2);
      break;
  }
}

}  // namespace

void paint_body(SDL_Renderer* renderer, int scale, const std::set<int32_t>& held) {
  Painter paint(renderer, scale);
  SDL_SetRenderDrawColor(renderer, 0x10, 0x10, 0x12, 0xff);
  SDL_RenderClear(renderer);
  paint.colour(kBody);
  paint.round_rect({0, 0, kBodyWidth, kBodyHeight}, 28);
  paint.colour(kBezel);
  paint.round_rect({kBodyWidth / 2 - 20, 7, 40, 5}, 2);  // the earpiece
  paint.round_rect({kScreenRect.x - 4, kScreenRect.y - 4, kScreenRect.w + 8, kScreenRect.h + 8}, 4);
  for (const Button& button : keypad_buttons()) {
    const bool pressed = held.contains(button.key);
    const Rect& r = button.rect;
    const int radius = std::min(r.w, r.h) / 3;
    if (!pressed) {
      paint.colour(kShadow);
      paint.round_rect({r.x, r.y + 2, r.w, r.h}, radius);
    }
    // A pressed key sinks onto its shadow.
    const Rect face = pressed ? Rect{r.x, r.y + 1, r.w, r.h} : r;
    paint.colour(face_of(button, pressed));
    paint.round_rect(face, radius);
    paint_label(paint, button, face);
  }
}

}  // namespace vorbix::desktop
