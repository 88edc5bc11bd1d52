/*
 * Draws the phone from filled rectangles: a Painter takes shapes in body units, converts them
 * through the Placement and fills them in window pixels. paint_body() lays down everything from
 * back to front, while paint_button() refreshes a single key; both draw keys through paint_key(),
 * so the two ways give the same picture. The draw colour is state kept in the renderer, so each
 * shape takes the colour set last and callers must set it first.
 */
#include "host/desktop/skin.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorbix::desktop {
namespace {

struct Colour {
  uint8_t r, g, b;
};

constexpr Colour kBackground{0x10, 0x10, 0x12};
constexpr Colour kBody{0x3a, 0x3f, 0x4b};
constexpr Colour kBezel{0x15, 0x17, 0x1c};
constexpr Colour kShadow{0x22, 0x25, 0x2c};
constexpr Colour kKeyFace{0xe4, 0xe6, 0xeb};
constexpr Colour kSoftKeyFace{0xc3, 0xd1, 0xe8};
constexpr Colour kOkFace{0xf2, 0xb8, 0x4b};
constexpr Colour kPressedFace{0x9a, 0xa0, 0xab};
constexpr Colour kInk{0x2a, 0x2d, 0x34};
constexpr Colour kExitInk{0xc8, 0x2c, 0x2c};

constexpr int kShadowDrop = 2;  // body units the shadow shows below a key

// Dot pictures, one row a string; `#` is ink.
struct Glyph {
  // Dots per row; each string in `rows` must be at least this long, as glyph() indexes it without
  // looking for its end.
  int width;
  const char* rows[7];
};
// Must match the length of Glyph::rows.
constexpr int kGlyphHeight = 7;
constexpr int kDot = 2;  // body units per glyph dot

// Indexed by the digit's value, so the order from 0 to 9 matters.
constexpr Glyph kDigitGlyphs[10] = {
    {5, {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {5, {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {5, {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {5, {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {5, {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {5, {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {5, {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {5, {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {5, {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {5, {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
};
constexpr Glyph kGlyphO{5, {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}};
constexpr Glyph kGlyphK{5, {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}};
// The soft keys' pictures: the game's own start, loudspeaker, back and exit.
constexpr Glyph kStartGlyph{6,
                            {"#.....", "###...", "#####.", "######", "#####.", "###...", "#....."}};
constexpr Glyph kSoundGlyph{10,
                            {"...#....#.", "..##..#..#", "####...#.#", "####.#.#.#", "####...#.#",
                             "..##..#..#", "...#....#."}};
constexpr Glyph kBackGlyph{
    9, {"...#.....", "..##.....", ".########", "#########", ".########", "..##.....", "...#....."}};
constexpr Glyph kExitGlyph{
    7, {"##...##", ".##.##.", "..###..", "...#...", "..###..", ".##.##.", "##...##"}};

// Keeps a reference to the placement, so it must not outlive it; the paint functions make one per
// call. rows_ is shared scratch space that each shape clears before use.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, const Placement& placement)
      : renderer_(renderer), placement_(placement) {}

  void colour(Colour c) { SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 0xff); }

  void rect(const Rect& body) {
    const Rect r = placement_.to_window(body);
    const SDL_Rect fill{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer_, &fill);
  }

  // A rectangle with corners of `radius` body units, filled row by row at
  // window resolution so the curve stays smooth at every scale.
  void round_rect(const Rect& body, int radius) {
    const Rect r = placement_.to_window(body);
    // The radius in window pixels, held to half the shorter side so that opposite corners cannot
    // overlap.
    const double rad = std::min({radius * placement_.scale, r.w / 2.0, r.h / 2.0});
    rows_.clear();
    for (int row = 0; row < r.h; ++row) {
      double inset = 0;
      // Measured to the middle of the pixel row, from whichever of the top and bottom edges is
      // nearer.
      const double from_edge = std::min(row, r.h - 1 - row) + 0.5;
      if (from_edge < rad) {
        const double dy = rad - from_edge;
        // How far the circle lies in from the side at this row. With rad 8, row 0 has dy 7.5 and
        // inset 8 - sqrt(7.75), about 5.2, so 5 pixels go from each end; row 3 loses 1.
        inset = rad - std::sqrt(rad * rad - dy * dy);
      }
      const int dx = static_cast<int>(std::lround(inset));
      rows_.push_back({r.x + dx, r.y + row, r.w - 2 * dx, 1});
    }
    flush_rows();
  }

  // A triangle pointing `dx`, `dy` (one of them 0, the other +-1), centred
  // on a body point, `size` body units across.
  void arrow(int cx, int cy, int dx, int dy, int size) {
    // The arrow's length from apex to base in pixels: size 14 at scale 1.5 gives 10.5, rounded to
    // 11. At least one row is drawn at tiny scales.
    const int half = std::max(1, static_cast<int>(std::lround(size * placement_.scale / 2)));
    // An empty rectangle serves to convert a single point.
    const Rect centre = placement_.to_window({cx, cy, 0, 0});
    rows_.clear();
    for (int step = 0; step < half; ++step) {
      // Distance from the apex decides the row's half-width.
      const int width = step;
      // Shifts the steps so the arrow straddles its centre: with half 14 they run from -7 to 6,
      // widening from 1 pixel to 27. Negating `along` puts the apex at the other end.
      const int along = step - half / 2;
      if (dy != 0) {
        const int row = centre.y + (dy < 0 ? along : -along);
        rows_.push_back({centre.x - width, row, 2 * width + 1, 1});
      } else {
        const int column = centre.x + (dx < 0 ? along : -along);
        rows_.push_back({column, centre.y - width, 1, 2 * width + 1});
      }
    }
    flush_rows();
  }

  // A dot picture with its top-left corner at a body point.
  void glyph(const Glyph& glyph, int x, int y) {
    rows_.clear();
    for (int gy = 0; gy < kGlyphHeight; ++gy) {
      for (int gx = 0; gx < glyph.width; ++gx) {
        if (glyph.rows[gy][gx] != '#') continue;
        const Rect dot = placement_.to_window({x + gx * kDot, y + gy * kDot, kDot, kDot});
        rows_.push_back({dot.x, dot.y, dot.w, dot.h});
      }
    }
    flush_rows();
  }

  void centred_glyph(const Glyph& g, int cx, int cy) {
    // A glyph 5 dots wide covers 10 by 14 body units, so it starts 5 left of and 7 above the
    // centre.
    glyph(g, cx - g.width * kDot / 2, cy - kGlyphHeight * kDot / 2);
  }

 private:
  void flush_rows() {
    SDL_RenderFillRects(renderer_, rows_.data(), static_cast<int>(rows_.size()));
  }

  SDL_Renderer* renderer_;
  const Placement& placement_;
  std::vector<SDL_Rect> rows_;
};

bool is_soft_key(const Button& button) {
  return button.label == Label::kLeftSoftKey || button.label == Label::kRightSoftKey;
}

// Pressed comes first: a held key is grey whatever its kind.
Colour face_of(const Button& button, bool pressed) {
  if (pressed) return kPressedFace;
  if (is_soft_key(button)) return kSoftKeyFace;
  return button.label == Label::kOk ? kOkFace : kKeyFace;
}

// Draws in the ink paint_label() has set; only the exit cross picks its own colour. That red stays
// in the renderer, which is harmless because paint_key() sets a colour before drawing the next
// key.
void paint_soft_key_label(Painter& paint, SoftKeyAction action, int cx, int cy) {
  switch (action) {
    case SoftKeyAction::kNothing:
      // Phones mark a soft key that does nothing with a plain bar.
      paint.round_rect({cx - 9, cy - 1, 18, 3}, 1);
      break;
    case SoftKeyAction::kStart:
      paint.centred_glyph(kStartGlyph, cx, cy);
      break;
    case SoftKeyAction::kSound:
      paint.centred_glyph(kSoundGlyph, cx, cy);
      break;
    case SoftKeyAction::kBack:
      paint.centred_glyph(kBackGlyph, cx, cy);
      break;
    case SoftKeyAction::kExit:
      paint.colour(kExitInk);
      paint.centred_glyph(kExitGlyph, cx, cy);
      break;
  }
}

void paint_label(Painter& paint, const Button& button, const Rect& r, SoftKeys soft_keys) {
  // The centre is taken from the face passed in, not from button.rect, so the label sinks along
  // with a pressed key.
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  paint.colour(kInk);
  switch (button.label) {
    case Label::kLeftSoftKey:
      paint_soft_key_label(paint, soft_keys.left, cx, cy);
      break;
    case Label::kRightSoftKey:
      paint_soft_key_label(paint, soft_keys.right, cx, cy);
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
      // The O is 10 units wide and starts at cx - 11, so it ends at cx - 1; the K starts at cx +
      // 1, leaving a gap of 2 units around the centre.
      paint.glyph(kGlyphO, cx - kGlyphO.width * kDot - 1, cy - kGlyphHeight * kDot / 2);
      paint.glyph(kGlyphK, cx + 1, cy - kGlyphHeight * kDot / 2);
      break;
    case Label::kDigit:
      // The key code is the digit's character, so '7' - '0' picks entry 7. A button labelled
      // kDigit must carry a code from '0' to '9', or this reads outside the table.
      paint.centred_glyph(kDigitGlyphs[button.key - '0'], cx, cy);
      break;
  }
}

void paint_key(Painter& paint, const Button& button, bool pressed, SoftKeys soft_keys) {
  const Rect& r = button.rect;
  // A third of the shorter side: a 48 by 30 key gets corners of 10.
  const int radius = std::min(r.w, r.h) / 3;
  if (!pressed) {
    paint.colour(kShadow);
    // The same shape as the face, lower by kShadowDrop; the face painted over it leaves just a
    // thin edge showing.
    paint.round_rect({r.x, r.y + kShadowDrop, r.w, r.h}, radius);
  }
  // A pressed key sinks onto its shadow.
  const Rect face = pressed ? Rect{r.x, r.y + 1, r.w, r.h} : r;
  paint.colour(face_of(button, pressed));
  paint.round_rect(face, radius);
  paint_label(paint, button, face, soft_keys);
}

}  // namespace

void paint_body(SDL_Renderer* renderer, const Placement& placement, const std::set<int32_t>& held,
                SoftKeys soft_keys) {
  Painter paint(renderer, placement);
  paint.colour(kBackground);
  SDL_RenderClear(renderer);
  paint.colour(kBody);
  paint.round_rect({0, 0, kBodyWidth, kBodyHeight}, 28);
  paint.colour(kBezel);
  paint.round_rect({kBodyWidth / 2 - 20, 7, 40, 5}, 2);  // the earpiece
  // Reaches 4 units beyond the screen on each side and also fills the screen area itself, so the
  // game's picture has to be painted after this.
  paint.round_rect({kScreenRect.x - 4, kScreenRect.y - 4, kScreenRect.w + 8, kScreenRect.h + 8}, 4);
  for (const Button& button : keypad_buttons()) {
    paint_key(paint, button, held.contains(button.key), soft_keys);
  }
}

Rect paint_button(SDL_Renderer* renderer, const Placement& placement, const Button& button,
                  bool pressed, SoftKeys soft_keys) {
  Painter paint(renderer, placement);
  // Every key stands on plain body colour, so clearing its area to that
  // colour removes the old picture and nothing else.
  const Rect area{button.rect.x, button.rect.y, button.rect.w, button.rect.h + kShadowDrop};
  paint.colour(kBody);
  paint.rect(area);
  paint_key(paint, button, pressed, soft_keys);
  return placement.to_window(area);
}

}  // namespace vorbix::desktop
