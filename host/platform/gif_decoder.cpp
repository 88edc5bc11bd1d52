#include "host/platform/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <memory>
#include <vector>

#include "host/platform/rgb565.h"

namespace vorbix::host {
namespace {

// Pixels of all images together; bounds what giflib allocates for a file
// that claims huge images in a few bytes.
constexpr uint64_t kMaxImagePixels = 64ull << 20;
constexpr int32_t kClear = -1;  // a pixel no image has covered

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

// Walks the block structure without decoding: every block complete, every
// image of a sane size, a trailer at the end. The number of images, or 0
// for a file that is none of that.
int plausible_images(std::span<const uint8_t> b) {
  std::size_t at = 13 + colour_table_bytes(b[10]);
  uint64_t pixels = 0;
  int images = 0;
  while (at < b.size()) {
    switch (b[at++]) {
      case 0x21:  // extension: label, then sub-blocks
        if (++at > b.size() || !skip_sub_blocks(b, at)) return 0;
        break;
      case 0x2C: {  // image descriptor, colour table, LZW size, sub-blocks
        if (at + 9 > b.size()) return 0;
        const int w = le16(b, at + 4), h = le16(b, at + 6);
        const uint8_t flags = b[at + 8];
        if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) return 0;
        pixels += static_cast<uint64_t>(w) * h;
        if (pixels > kMaxImagePixels) return 0;
        at += 9 + colour_table_bytes(flags) + 1;
        if (at > b.size() || !skip_sub_blocks(b, at)) return 0;
        ++images;
        break;
      }
      case 0x3B:
        return images;
      default:
        return 0;
    }
  }
  return 0;
}

struct Reader {
  std::span<const uint8_t> bytes;
  std::size_t at = 0;
};

int read_from_memory(GifFileType* gif, GifByteType* out, int length) {
  auto* reader = static_cast<Reader*>(gif->UserData);
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(length, 0)),
                                       reader->bytes.size() - reader->at);
  std::memcpy(out, reader->bytes.data() + reader->at, n);
  reader->at += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

uint16_t to_rgb565(const GifColorType& c) {
  return rgb888_to_rgb565(c.Red, c.Green, c.Blue);
}

// An index past the colour table shows black, as most viewers do.
std::array<int32_t, 256> palette_lookup(const ColorMapObject& colours) {
  std::array<int32_t, 256> lookup{};
  for (int i = 0; i < std::min(colours.ColorCount, 256); ++i) {
    lookup[static_cast<std::size_t>(i)] = to_rgb565(colours.Colors[i]);
  }
  return lookup;
}

// Draws one image over the logical screen `screen`, cut to the screen, and
// marks the colours it drew in `used`.
bool place(const SavedImage& image, const ColorMapObject* colours, int transparent_index,
           std::vector<int32_t>& screen, int width, int height, std::bitset<65536>& used) {
  if (colours == nullptr || image.RasterBits == nullptr) return false;
  const std::array<int32_t, 256> lookup = palette_lookup(*colours);
  std::array<bool, 256> drawn{};
  const GifImageDesc& d = image.ImageDesc;
  const int columns = std::min(d.Width, width - d.Left);
  for (int row = 0; row < std::min(d.Height, height - d.Top); ++row) {
    const GifByteType* in = image.RasterBits + static_cast<std::size_t>(row) * d.Width;
    int32_t* out = screen.data() + static_cast<std::size_t>(d.Top + row) * width + d.Left;
    for (int column = 0; column < columns; ++column) {
      const int index = in[column];
      if (index == transparent_index) continue;
      out[column] = lookup[static_cast<std::size_t>(index)];
      drawn[static_cast<std::size_t>(index)] = true;
    }
  }
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i]) used[static_cast<std::size_t>(lookup[i])] = true;
  }
  return true;
}

void clear_area(const GifImageDesc& d, std::vector<int32_t>& screen, int width, int height) {
  const int right = std::min(width, d.Left + d.Width);
  if (d.Left >= right) return;
  for (int y = d.Top; y < std::min(height, d.Top + d.Height); ++y) {
    int32_t* row = screen.data() + static_cast<std::size_t>(y) * width;
    std::fill(row + d.Left, row + right, kClear);
  }
}

// The conventional magenta when the picture leaves it free, else the lowest
// free value; -1 when the frames use all 65536 colours.
int32_t free_key(const std::bitset<65536>& used) {
  if (!used[0xF81F]) return 0xF81F;
  for (std::size_t v = 0; v < used.size(); ++v) {
    if (!used[v]) return static_cast<int32_t>(v);
  }
  return -1;
}

// free_key for the colours of a single image: at most 256 of them, so no
// bitset over all 65536 values is needed.
int32_t free_key(std::span<const int32_t> lookup, const std::array<bool, 256>& drawn) {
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
bool decode_single(const SavedImage& image, const ColorMapObject* colours, int transparent_index,
                   uint16_t* out, int width, int height, int32_t& transparent) {
  if (colours == nullptr || image.RasterBits == nullptr) return false;
  const std::array<int32_t, 256> lookup = palette_lookup(*colours);
  const GifImageDesc& d = image.ImageDesc;
  const int columns = std::max(0, std::min(d.Width, width - d.Left));
  const int rows = std::max(0, std::min(d.Height, height - d.Top));
  const bool indexed_key = transparent_index >= 0 && transparent_index < 256;

  bool magenta_free = true;
  for (std::size_t i = 0; i < lookup.size(); ++i) {
    if (lookup[i] == 0xF81F && static_cast<int>(i) != transparent_index) magenta_free = false;
  }
  int32_t key = 0xF81F;
  if (!magenta_free) {
    std::array<bool, 256> drawn{};
    for (int row = 0; row < rows; ++row) {
      const GifByteType* in = image.RasterBits + static_cast<std::size_t>(row) * d.Width;
      for (int column = 0; column < columns; ++column) drawn[in[column]] = true;
    }
    if (indexed_key) drawn[static_cast<std::size_t>(transparent_index)] = false;
    key = free_key(lookup, drawn);
  }

  std::array<uint16_t, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint16_t>(lookup[i]);
  if (indexed_key) table[static_cast<std::size_t>(transparent_index)] = static_cast<uint16_t>(key);

  const bool covered = columns == width && rows == height && d.Left == 0 && d.Top == 0;
  bool see_through = !covered;
  if (!covered) std::fill(out, out + static_cast<std::size_t>(width) * height, key);
  for (int row = 0; row < rows; ++row) {
    const GifByteType* in = image.RasterBits + static_cast<std::size_t>(row) * d.Width;
    uint16_t* to = out + static_cast<std::size_t>(d.Top + row) * width + d.Left;
    for (int column = 0; column < columns; ++column) to[column] = table[in[column]];
    if (indexed_key && !see_through) {
      see_through =
          std::memchr(in, transparent_index, static_cast<std::size_t>(columns)) != nullptr;
    }
  }
  transparent = see_through ? key : -1;
  return true;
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
  // Every frame is a whole screen: refused before giflib allocates anything
  // when all of them together would not fit.
  const int images = plausible_images(bytes);
  if (images == 0 || !picture_bytes(size->width, size->height, images)) return std::nullopt;
  Reader reader{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, read_from_memory, &error));
  if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) return std::nullopt;

  const int w = size->width, h = size->height, frames = gif->ImageCount;
  uint16_t* out = reserve(w, h, frames);
  if (out == nullptr) return std::nullopt;
  const auto area = static_cast<std::size_t>(w) * h;

  DecodedPicture picture;
  if (frames == 1) {
    GraphicsControlBlock control{};
    if (DGifSavedExtensionToGCB(gif.get(), 0, &control) != GIF_OK) {
      control = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    }
    const SavedImage& image = gif->SavedImages[0];
    const ColorMapObject* colours =
        image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
    if (!decode_single(image, colours, control.TransparentColor, out, w, h, picture.transparent)) {
      return std::nullopt;
    }
    picture.delays_cs.push_back(static_cast<uint16_t>(std::clamp(control.DelayTime, 0, 0xFFFF)));
    return picture;
  }
  std::vector<int32_t> screen(area, kClear);
  std::vector<int32_t> before;
  std::vector<uint8_t> see_through(area * frames, 0);
  bool any_see_through = false;
  std::bitset<65536> used;
  for (int i = 0; i < frames; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock control{};
    if (DGifSavedExtensionToGCB(gif.get(), i, &control) != GIF_OK) {
      control = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    }
    if (control.DisposalMode == DISPOSE_PREVIOUS) before = screen;
    const ColorMapObject* colours =
        image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
    if (!place(image, colours, control.TransparentColor, screen, w, h, used)) return std::nullopt;

    uint16_t* frame = out + area * i;
    uint8_t* holes = see_through.data() + area * i;
    for (std::size_t p = 0; p < area; ++p) {
      if (screen[p] == kClear) {
        holes[p] = 1;
        any_see_through = true;
      } else {
        frame[p] = static_cast<uint16_t>(screen[p]);
      }
    }
    picture.delays_cs.push_back(static_cast<uint16_t>(std::clamp(control.DelayTime, 0, 0xFFFF)));

    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      clear_area(image.ImageDesc, screen, w, h);
    } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
      screen = before;
    }
  }

  if (any_see_through) {
    picture.transparent = free_key(used);
    if (picture.transparent < 0) return std::nullopt;
    for (std::size_t p = 0; p < see_through.size(); ++p) {
      if (see_through[p] != 0) out[p] = static_cast<uint16_t>(picture.transparent);
    }
  }
  return picture;
}

}  // namespace vorbix::host
