#include "host/platform/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <bit>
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

// The canvas's frames as the logical screen moves through the images, and
// for each frame which pixels no image has covered yet, a bit a pixel. The
// frame being drawn is the screen itself, so no screen-sized intermediate
// is needed: the next frame starts as a copy of it after its disposal.
class Frames {
 public:
  Frames(uint16_t* pixels, int width, int height, int count)
      : pixels_(pixels),
        width_(width),
        height_(height),
        area_(static_cast<std::size_t>(width) * height),
        words_((area_ + 63) / 64),
        clear_(words_ * static_cast<std::size_t>(count), 0) {
    uncover(0, 0, area_);
  }

  uint16_t* frame(int n) { return pixels_ + area_ * static_cast<std::size_t>(n); }
  void cover(int n, std::size_t p) { bits(n)[p / 64] &= ~(uint64_t{1} << (p % 64)); }
  // Pixels [from, to) of frame n back to see-through.
  void uncover(int n, std::size_t from, std::size_t to) {
    uint64_t* word = bits(n);
    while (from < to) {
      const std::size_t bit = from % 64, count = std::min<std::size_t>(64 - bit, to - from);
      word[from / 64] |= (count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1) << bit;
      from += count;
    }
  }
  bool any_clear() const {
    return std::any_of(clear_.begin(), clear_.end(), [](uint64_t word) { return word != 0; });
  }
  // Every see-through pixel of every frame gets `key`.
  void fill_clear(uint16_t key) {
    for (std::size_t i = 0; i < clear_.size(); ++i) {
      uint64_t word = clear_[i];
      // Frame n's bits start at word n * words_, its pixels at n * area_.
      uint16_t* pixels = pixels_ + (i / words_) * area_ + (i % words_) * 64;
      if (word == ~uint64_t{0}) {
        std::fill_n(pixels, 64, key);
        continue;
      }
      for (; word != 0; word &= word - 1) pixels[std::countr_zero(word)] = key;
    }
  }
  void copy(int from, int to) {
    std::memcpy(frame(to), frame(from), area_ * sizeof(uint16_t));
    std::copy_n(clear_.begin() + static_cast<std::ptrdiff_t>(words_ * from), words_,
                clear_.begin() + static_cast<std::ptrdiff_t>(words_ * to));
  }
  // Disposal 2: the image's area back to see-through, cut to the screen.
  void clear_area(int n, const GifImageDesc& d) {
    const int right = std::min(width_, d.Left + d.Width);
    if (d.Left >= right) return;
    for (int y = d.Top; y < std::min(height_, d.Top + d.Height); ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * width_;
      uncover(n, row + d.Left, row + right);
    }
  }

 private:
  uint64_t* bits(int n) { return clear_.data() + words_ * static_cast<std::size_t>(n); }

  uint16_t* pixels_;
  int width_, height_;
  std::size_t area_, words_;
  std::vector<uint64_t> clear_;
};

// Reads the rows of the image whose descriptor giflib has just read, handing
// each to `row(y, indices)` with y its place in the image (interlaced images
// come in four passes).
template <class Row>
bool read_rows(GifFileType* gif, std::vector<GifByteType>& line, Row&& row) {
  const GifImageDesc& d = gif->Image;
  line.resize(static_cast<std::size_t>(d.Width));
  const auto one = [&](int y) {
    if (DGifGetLine(gif, line.data(), d.Width) != GIF_OK) return false;
    row(y, line.data());
    return true;
  };
  if (!d.Interlace) {
    for (int y = 0; y < d.Height; ++y) {
      if (!one(y)) return false;
    }
    return true;
  }
  constexpr std::array<int, 4> kOffset = {0, 4, 2, 1}, kJump = {8, 8, 4, 2};
  for (std::size_t pass = 0; pass < kOffset.size(); ++pass) {
    for (int y = kOffset[pass]; y < d.Height; y += kJump[pass]) {
      if (!one(y)) return false;
    }
  }
  return true;
}

// Draws the image giflib is at over frame `n`, cut to the screen, and marks
// the colours it drew in `used`.
bool place(GifFileType* gif, const ColorMapObject* colours, int transparent_index, Frames& frames,
           int n, int width, int height, std::vector<GifByteType>& line, std::bitset<65536>& used) {
  if (colours == nullptr) return false;
  const std::array<int32_t, 256> lookup = palette_lookup(*colours);
  std::array<bool, 256> drawn{};
  const GifImageDesc d = gif->Image;
  const int columns = std::min(d.Width, width - d.Left);
  uint16_t* screen = frames.frame(n);
  const bool ok = read_rows(gif, line, [&](int row, const GifByteType* in) {
    if (row >= height - d.Top) return;
    const std::size_t at = static_cast<std::size_t>(d.Top + row) * width + d.Left;
    for (int column = 0; column < columns; ++column) {
      const int index = in[column];
      if (index == transparent_index) continue;
      screen[at + column] = static_cast<uint16_t>(lookup[static_cast<std::size_t>(index)]);
      frames.cover(n, at + column);
      drawn[static_cast<std::size_t>(index)] = true;
    }
  });
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i]) used[static_cast<std::size_t>(lookup[i])] = true;
  }
  return ok;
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
bool decode_single(const GifImageDesc& d, const GifByteType* raster, const ColorMapObject* colours,
                   int transparent_index, uint16_t* out, int width, int height,
                   int32_t& transparent) {
  if (colours == nullptr) return false;
  const std::array<int32_t, 256> lookup = palette_lookup(*colours);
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
      const GifByteType* in = raster + static_cast<std::size_t>(row) * d.Width;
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
    const GifByteType* in = raster + static_cast<std::size_t>(row) * d.Width;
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
  if (!gif) return std::nullopt;

  const int w = size->width, h = size->height;
  uint16_t* out = reserve(w, h, images);
  if (out == nullptr) return std::nullopt;

  // Decoded an image at a time, straight into the canvas: giflib never holds
  // the whole file's images, only the one it is reading.
  DecodedPicture picture;
  const GraphicsControlBlock kNoControl = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  GraphicsControlBlock control = kNoControl;
  bool control_seen = false;  // the first control block before an image is its own
  std::optional<Frames> frames;
  if (images > 1) frames.emplace(out, w, h, images);
  std::vector<GifByteType> line;
  std::bitset<65536> used;
  int image = 0;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) != GIF_OK) return std::nullopt;
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return std::nullopt;
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && !control_seen) {
        control_seen = true;
        if (DGifExtensionToGCB(block[0], block + 1, &control) != GIF_OK) control = kNoControl;
      }
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return std::nullopt;
      }
      continue;
    }
    // The header alone: giflib keeps no record of the images it has read.
    if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageHeader(gif.get()) != GIF_OK ||
        image == images) {
      return std::nullopt;
    }
    const GifImageDesc& d = gif->Image;
    const ColorMapObject* colours = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
    if (!frames) {
      std::vector<GifByteType> raster(static_cast<std::size_t>(d.Width) * d.Height);
      if (!read_rows(gif.get(), line,
                     [&](int y, const GifByteType* in) {
                       std::memcpy(raster.data() + static_cast<std::size_t>(y) * d.Width, in,
                                   static_cast<std::size_t>(d.Width));
                     }) ||
          !decode_single(d, raster.data(), colours, control.TransparentColor, out, w, h,
                         picture.transparent)) {
        return std::nullopt;
      }
    } else {
      const bool last = image + 1 == images;
      if (control.DisposalMode == DISPOSE_PREVIOUS && !last) frames->copy(image, image + 1);
      if (!place(gif.get(), colours, control.TransparentColor, *frames, image, w, h, line, used)) {
        return std::nullopt;
      }
      if (!last && control.DisposalMode != DISPOSE_PREVIOUS) {
        frames->copy(image, image + 1);
        if (control.DisposalMode == DISPOSE_BACKGROUND) frames->clear_area(image + 1, d);
      }
    }
    picture.delays_cs.push_back(static_cast<uint16_t>(std::clamp(control.DelayTime, 0, 0xFFFF)));
    control = kNoControl;
    control_seen = false;
    ++image;
  }
  if (image != images) return std::nullopt;
  if (!frames) return picture;

  if (frames->any_clear()) {
    picture.transparent = free_key(used);
    if (picture.transparent < 0) return std::nullopt;
    frames->fill_clear(static_cast<uint16_t>(picture.transparent));
  }
  return picture;
}

}  // namespace vorbix::host
