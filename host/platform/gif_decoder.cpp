#include "host/platform/gif_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "host/platform/gif_lzw.h"
#include "host/platform/rgb565.h"

namespace vorbix::host {
namespace {

// Pixels of all images together; bounds the work a file of a few bytes
// can ask for.
constexpr uint64_t kMaxImagePixels = 64ull << 20;

int le16(std::span<const uint8_t> b, std::size_t at) {
  return b[at] | b[at + 1] << 8;
}

std::size_t colour_table_bytes(uint8_t flags) {
  return (flags & 0x80) != 0 ? std::size_t{3} << ((flags & 7) + 1) : 0;
}

bool skip_sub_blocks(std::span<const uint8_t> b, std::size_t& at) {
  while (at < b.size()) {
    const uint8_t length = b[at++];
    if (length == 0) return true;
    at += length;
  }
  return false;
}

// What a Graphics Control Extension says of the image after it.
struct Control {
  int disposal = 0;
  uint16_t delay_cs = 0;
  int transparent = -1;  // the see-through index, or none
};
constexpr int kDisposeBackground = 2, kDisposePrevious = 3;

// The extension's first sub-block, at `at`; one of another length says
// nothing.
Control read_control(std::span<const uint8_t> b, std::size_t at) {
  if (b[at] != 4) return {};
  const uint8_t flags = b[at + 1];
  return {flags >> 2 & 7, static_cast<uint16_t>(le16(b, at + 2)),
          (flags & 1) != 0 ? b[at + 4] : -1};
}

struct Image {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  std::span<const uint8_t> colours;  // its own table or the global one; empty if neither
  std::span<const uint8_t> data;     // from its LZW code size byte to the end of the file
};

// Walks the block structure after the header, handing each image with the
// first control block before it to `on_image` (false stops the walk). false
// unless every block is complete, every image of a sane size and a trailer
// ends the file.
template <class OnImage>
bool walk(std::span<const uint8_t> b, OnImage&& on_image) {
  const std::size_t global = colour_table_bytes(b[10]);
  std::size_t at = 13 + global;
  uint64_t pixels = 0;
  Control control;
  bool control_seen = false;
  while (at < b.size()) {
    switch (b[at++]) {
      case 0x21: {  // extension: label, then sub-blocks
        if (at + 1 >= b.size()) return false;
        const uint8_t label = b[at++];
        if (label == 0xF9 && b[at] != 0 && !control_seen && at + 1 + b[at] <= b.size()) {
          control_seen = true;
          control = read_control(b, at);
        }
        if (!skip_sub_blocks(b, at)) return false;
        break;
      }
      case 0x2C: {  // image descriptor, colour table, LZW size, sub-blocks
        if (at + 9 > b.size()) return false;
        Image d;
        d.left = le16(b, at);
        d.top = le16(b, at + 2);
        d.width = le16(b, at + 4);
        d.height = le16(b, at + 6);
        const uint8_t flags = b[at + 8];
        if (d.width == 0 || d.height == 0 || d.width > kMaxPictureSide ||
            d.height > kMaxPictureSide) {
          return false;
        }
        pixels += static_cast<uint64_t>(d.width) * d.height;
        if (pixels > kMaxImagePixels) return false;
        d.interlaced = (flags & 0x40) != 0;
        const std::size_t local = colour_table_bytes(flags);
        at += 9;
        if (at + local + 1 > b.size()) return false;
        d.colours = local != 0 ? b.subspan(at, local) : b.subspan(13, global);
        at += local;
        d.data = b.subspan(at);
        ++at;
        if (!skip_sub_blocks(b, at) || !on_image(d, control)) return false;
        control = {};
        control_seen = false;
        break;
      }
      case 0x3B:
        return true;
      default:
        return false;
    }
  }
  return false;
}

// An index past the colour table shows black, as most viewers do.
std::array<uint16_t, 256> palette_lookup(std::span<const uint8_t> colours) {
  std::array<uint16_t, 256> lookup{};
  for (std::size_t i = 0; i < colours.size() / 3; ++i) {
    lookup[i] = rgb888_to_rgb565(colours[i * 3], colours[i * 3 + 1], colours[i * 3 + 2]);
  }
  return lookup;
}

// Hands each row of an image's indices, in the order the file holds them, to
// `row(y, indices)` with y its place in the image (interlaced images come in
// four passes).
template <class Row>
void for_each_row(const Image& d, const uint8_t* indices, Row&& row) {
  const auto next = [&] {
    const uint8_t* in = indices;
    indices += d.width;
    return in;
  };
  if (!d.interlaced) {
    for (int y = 0; y < d.height; ++y) row(y, next());
    return;
  }
  constexpr std::array<int, 4> kOffset = {0, 4, 2, 1}, kJump = {8, 8, 4, 2};
  for (std::size_t pass = 0; pass < kOffset.size(); ++pass) {
    for (int y = kOffset[pass]; y < d.height; y += kJump[pass]) row(y, next());
  }
}

// 65536 flags, one an RGB565 value.
class ColourSet {
 public:
  ColourSet() : words_(65536 / 64) {}
  void add(uint16_t v) { words_[v / 64] |= uint64_t{1} << (v % 64); }
  bool has(uint16_t v) const { return (words_[v / 64] >> (v % 64) & 1) != 0; }
  // The conventional magenta when the set leaves it free, else the lowest
  // free value; -1 when it holds all 65536.
  int32_t free_key() const {
    if (!has(0xF81F)) return 0xF81F;
    for (uint32_t v = 0; v < 65536; ++v) {
      if (!has(static_cast<uint16_t>(v))) return static_cast<int32_t>(v);
    }
    return -1;
  }

 private:
  std::vector<uint64_t> words_;
};

// The canvas's frames as the logical screen moves through the images. A
// pixel that no image has covered holds `clear`, a value that no image of
// the file can draw, so no intermediate or mask is needed: the frame
// being drawn is the screen itself, and the next frame starts as a copy of
// it after its disposal.
class Frames {
 public:
  Frames(uint16_t* pixels, int width, int height, int count, uint16_t clear)
      : pixels_(pixels),
        width_(width),
        height_(height),
        area_(static_cast<std::size_t>(width) * height),
        count_(count),
        clear_(clear) {
    std::fill_n(pixels_, area_, clear_);
  }

  uint16_t* frame(int n) { return pixels_ + area_ * static_cast<std::size_t>(n); }
  void copy(int from, int to) { std::memcpy(frame(to), frame(from), area_ * sizeof(uint16_t)); }
  // Disposal 2: the image's area back to see-through, cut to the screen.
  void clear_area(int n, const Image& d) {
    const int right = std::min(width_, d.left + d.width);
    if (d.left >= right) return;
    for (int y = d.top; y < std::min(height_, d.top + d.height); ++y) {
      std::fill(frame(n) + static_cast<std::size_t>(y) * width_ + d.left,
                frame(n) + static_cast<std::size_t>(y) * width_ + right, clear_);
    }
  }
  bool any_clear() const { return std::find(pixels_, end(), clear_) != end(); }
  // Every see-through pixel of every frame gets `key`.
  void rekey(uint16_t key) { std::replace(pixels_, end(), clear_, key); }

 private:
  uint16_t* end() const { return pixels_ + area_ * static_cast<std::size_t>(count_); }

  uint16_t* pixels_;
  int width_, height_;
  std::size_t area_;
  int count_;
  uint16_t clear_;
};

// Draws an image's indices over `screen`, cut to it; with `used`, marks the
// colours it drew there.
void place(const Image& d, const uint8_t* indices, const std::array<uint16_t, 256>& lookup,
           int transparent, uint16_t* screen, int width, int height, ColourSet* used) {
  const int columns = std::min(d.width, width - d.left);
  if (columns <= 0) return;
  std::array<bool, 256> drawn{};
  for_each_row(d, indices, [&](int y, const uint8_t* in) {
    if (y >= height - d.top) return;
    uint16_t* to = screen + static_cast<std::size_t>(d.top + y) * width + d.left;
    for (int x = 0; x < columns; ++x) {
      const int index = in[x];
      if (index != transparent) to[x] = lookup[static_cast<std::size_t>(index)];
    }
    if (used != nullptr) {
      for (int x = 0; x < columns; ++x) drawn[in[x]] = true;
    }
  });
  if (used == nullptr) return;
  if (transparent >= 0) drawn[static_cast<std::size_t>(transparent)] = false;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i]) used->add(lookup[i]);
  }
}

// free_key for the colours of a single image: at most 256 of them, so no
// set of all 65536 values is needed.
int32_t free_key(std::span<const uint16_t> lookup, const std::array<bool, 256>& drawn) {
  std::array<int32_t, 256> used{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i]) used[n++] = lookup[i];
  }
  std::sort(used.begin(), used.begin() + static_cast<std::ptrdiff_t>(n));
  if (!std::binary_search(used.begin(), used.begin() + static_cast<std::ptrdiff_t>(n), 0xF81F)) {
    return 0xF81F;
  }
  int32_t v = 0;
  for (std::size_t i = 0; i < n && used[i] <= v; ++i) {
    if (used[i] == v) ++v;
  }
  return v;
}

// The common case, a picture of one image: the palette goes straight into
// the canvas. The key is magenta unless another palette entry maps to it;
// only then are the drawn colours gathered.
void decode_single(const Image& d, const uint8_t* indices, const std::array<uint16_t, 256>& lookup,
                   int transparent_index, uint16_t* out, int width, int height,
                   int32_t& transparent) {
  const int columns = std::max(0, std::min(d.width, width - d.left));
  const int rows = std::max(0, std::min(d.height, height - d.top));
  const bool indexed_key = transparent_index >= 0;

  bool magenta_free = true;
  for (std::size_t i = 0; i < lookup.size(); ++i) {
    if (lookup[i] == 0xF81F && static_cast<int>(i) != transparent_index) magenta_free = false;
  }
  int32_t key = 0xF81F;
  if (!magenta_free) {
    std::array<bool, 256> drawn{};
    for_each_row(d, indices, [&](int y, const uint8_t* in) {
      if (y >= rows) return;
      for (int column = 0; column < columns; ++column) drawn[in[column]] = true;
    });
    if (indexed_key) drawn[static_cast<std::size_t>(transparent_index)] = false;
    key = free_key(lookup, drawn);
  }

  std::array<uint16_t, 256> table = lookup;
  if (indexed_key) table[static_cast<std::size_t>(transparent_index)] = static_cast<uint16_t>(key);

  const bool covered = columns == width && rows == height && d.left == 0 && d.top == 0;
  bool see_through = !covered;
  if (!covered) std::fill(out, out + static_cast<std::size_t>(width) * height, key);
  for_each_row(d, indices, [&](int y, const uint8_t* in) {
    if (y >= rows) return;
    uint16_t* to = out + static_cast<std::size_t>(d.top + y) * width + d.left;
    for (int column = 0; column < columns; ++column) to[column] = table[in[column]];
    if (indexed_key && !see_through) {
      see_through =
          std::memchr(in, transparent_index, static_cast<std::size_t>(columns)) != nullptr;
    }
  });
  transparent = see_through ? key : -1;
}

}  // namespace

bool looks_like_gif(std::span<const uint8_t> b) {
  return b.size() >= 13 && std::memcmp(b.data(), "GIF8", 4) == 0 && (b[4] == '7' || b[4] == '9') &&
         b[5] == 'a';
}

std::optional<PictureSize> gif_size(std::span<const uint8_t> b) {
  if (!looks_like_gif(b)) return std::nullopt;
  const PictureSize size{le16(b, 6), le16(b, 8)};
  if (size.width == 0 || size.height == 0) return std::nullopt;
  return size;
}

std::optional<DecodedPicture> decode_gif(std::span<const uint8_t> bytes,
                                         const ReservePixels& reserve) {
  const auto size = gif_size(bytes);
  if (!size || size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
    return std::nullopt;
  }
  // The first walk checks the structure, counts the images and finds the
  // value that marks an animation's see-through pixels while its frames are
  // composed: magenta unless an image can draw it.
  int images = 0;
  bool magenta_drawable = false;
  int32_t clear = -1;
  {
    ColourSet drawable;
    drawable.add(0);  // an index past its table
    const bool whole = walk(bytes, [&](const Image& d, const Control& control) {
      for (std::size_t i = 0; i + 2 < d.colours.size(); i += 3) {
        if (static_cast<int>(i / 3) == control.transparent) continue;  // never drawn
        drawable.add(rgb888_to_rgb565(d.colours[i], d.colours[i + 1], d.colours[i + 2]));
      }
      ++images;
      return !d.colours.empty();
    });
    if (!whole) return std::nullopt;
    magenta_drawable = drawable.has(0xF81F);
    clear = drawable.free_key();
  }
  // Every frame is a whole screen: refused before anything is allocated
  // when all of them together would not fit.
  if (images == 0 || !picture_bytes(size->width, size->height, images)) return std::nullopt;
  const int w = size->width, h = size->height;
  // A file whose images can draw every RGB565 value leaves nothing to mark
  // see-through pixels with while composing.
  if (images > 1 && clear < 0) return std::nullopt;
  uint16_t* out = reserve(w, h, images);
  if (out == nullptr) return std::nullopt;

  DecodedPicture picture;
  GifLzw lzw;
  std::vector<uint8_t> indices;
  std::optional<Frames> frames;
  if (images > 1) frames.emplace(out, w, h, images, static_cast<uint16_t>(clear));
  // Only when an image can draw magenta is the key chosen from the colours
  // the frames drew; else it is magenta, the marker itself.
  std::optional<ColourSet> used;
  if (images > 1 && magenta_drawable) used.emplace();
  int image = 0;
  const bool decoded = walk(bytes, [&](const Image& d, const Control& control) {
    indices.resize(static_cast<std::size_t>(d.width) * d.height);
    if (!lzw.decode(d.data, indices.data(), indices.size())) return false;
    const std::array<uint16_t, 256> lookup = palette_lookup(d.colours);
    picture.delays_cs.push_back(control.delay_cs);
    if (!frames) {
      decode_single(d, indices.data(), lookup, control.transparent, out, w, h, picture.transparent);
      ++image;
      return true;
    }
    const bool last = image + 1 == images;
    if (control.disposal == kDisposePrevious && !last) frames->copy(image, image + 1);
    place(d, indices.data(), lookup, control.transparent, frames->frame(image), w, h,
          used ? &*used : nullptr);
    if (!last && control.disposal != kDisposePrevious) {
      frames->copy(image, image + 1);
      if (control.disposal == kDisposeBackground) frames->clear_area(image + 1, d);
    }
    ++image;
    return true;
  });
  if (!decoded || image != images) return std::nullopt;
  if (!frames || !frames->any_clear()) return picture;
  picture.transparent = used ? used->free_key() : 0xF81F;
  if (picture.transparent < 0) return std::nullopt;
  if (picture.transparent != clear) frames->rekey(static_cast<uint16_t>(picture.transparent));
  return picture;
}

}  // namespace vorbix::host
