// SPDX-License-Identifier: Apache-2.0
// Small pictures made in memory for the graphics tests and benchmarks:
// JPEG through libjpeg's compressor, GIF through giflib's encoder.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <vector>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <gif_lib.h>
#include <jpeglib.h>
// clang-format on

namespace vorbix::test {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// Black and the three primaries: a GIF palette whose colours stay apart in
// RGB565.
inline const std::vector<Rgb> kPrimariesPalette = {
    {0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

inline uint16_t rgb565(Rgb c) {
  return static_cast<uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
}

// How much more densely a JPEG samples its brightness than its colour: by
// default twice each way, as libjpeg's compressor does.
struct JpegSampling {
  int horizontal = 2, vertical = 2;
};

// libjpeg's compressor writing into memory, for `width` x `height` pixels of
// `components` samples in `space`, its defaults set: adjust `info`, start it
// (jpeg_start_compress or jpeg_write_coefficients), write, then finish().
class MemoryCompressor {
 public:
  MemoryCompressor(int width, int height, J_COLOR_SPACE space, int components) {
    info.err = jpeg_std_error(&errors_);
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out_, &size_);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
  }
  MemoryCompressor(const MemoryCompressor&) = delete;  // libjpeg holds &out_ and &size_
  MemoryCompressor& operator=(const MemoryCompressor&) = delete;
  ~MemoryCompressor() {
    jpeg_destroy_compress(&info);
    std::free(out_);
  }

  std::vector<uint8_t> finish() {
    jpeg_finish_compress(&info);
    return std::vector<uint8_t>(out_, out_ + size_);
  }

  jpeg_compress_struct info;

 private:
  jpeg_error_mgr errors_;
  unsigned char* out_ = nullptr;
  unsigned long size_ = 0;
};

namespace detail {

// Rows of `components` samples a pixel in `space`, each filled by `fill_row`;
// the first component sampled `sampling` times as densely as the others.
inline std::vector<uint8_t> compress_jpeg(
    int width, int height, J_COLOR_SPACE space, int components, int quality,
    const std::function<void(int y, std::vector<uint8_t>& row)>& fill_row,
    JpegSampling sampling = {}) {
  MemoryCompressor compressor(width, height, space, components);
  jpeg_compress_struct& info = compressor.info;
  jpeg_set_quality(&info, quality, TRUE);
  info.comp_info[0].h_samp_factor = sampling.horizontal;
  info.comp_info[0].v_samp_factor = sampling.vertical;
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<std::size_t>(width) * components);
  for (int y = 0; y < height; ++y) {
    fill_row(y, row);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  return compressor.finish();
}

}  // namespace detail

inline std::vector<uint8_t> encode_jpeg(int width, int height,
                                        const std::function<Rgb(int x, int y)>& pixel,
                                        int quality = 90, JpegSampling sampling = {}) {
  return detail::compress_jpeg(
      width, height, JCS_RGB, 3, quality,
      [&](int y, std::vector<uint8_t>& row) {
        for (int x = 0; x < width; ++x) {
          const Rgb c = pixel(x, y);
          row[x * 3] = c.r;
          row[x * 3 + 1] = c.g;
          row[x * 3 + 2] = c.b;
        }
      },
      sampling);
}

// Four samples a pixel, all one grey-ish ink.
inline std::vector<uint8_t> encode_cmyk_jpeg(int width, int height) {
  return detail::compress_jpeg(width, height, JCS_CMYK, 4, 90, [](int, std::vector<uint8_t>& row) {
    std::fill(row.begin(), row.end(), uint8_t{0x40});
  });
}

// The same file through plain libjpeg to RGB565: what our decoder must match.
inline std::vector<uint16_t> plain_jpeg_rgb565(const std::vector<uint8_t>& bytes, int* width,
                                               int* height) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB565;
  info.dither_mode = JDITHER_NONE;
  jpeg_start_decompress(&info);
  *width = static_cast<int>(info.output_width);
  *height = static_cast<int>(info.output_height);
  std::vector<uint16_t> pixels(static_cast<std::size_t>(*width) * *height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(pixels.data() + info.output_scanline * *width)};
    jpeg_read_scanlines(&info, rows, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return pixels;
}

struct GifImage {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> indices;  // width * height, row by row, top to bottom
  int transparent = NO_TRANSPARENT_COLOR;
  int disposal = DISPOSAL_UNSPECIFIED;
  int delay_cs = 0;
  bool interlaced = false;
  std::vector<Rgb> palette;  // a local colour table when not empty
};

namespace detail {

inline int append_bytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// giflib wants a power-of-two table.
inline ColorMapObject* make_map(const std::vector<Rgb>& palette) {
  int count = 2;
  while (count < static_cast<int>(palette.size())) count *= 2;
  std::vector<GifColorType> colours(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  }
  return GifMakeMapObject(count, colours.data());
}

inline void check(int result, const char* what) {
  if (result != GIF_OK) throw std::runtime_error(what);
}

}  // namespace detail

inline std::vector<uint8_t> encode_gif(int width, int height, const std::vector<Rgb>& palette,
                                       const std::vector<GifImage>& images) {
  std::vector<uint8_t> bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, detail::append_bytes, &error);
  if (gif == nullptr) throw std::runtime_error("EGifOpen");
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = detail::make_map(palette);
  detail::check(EGifPutScreenDesc(gif, width, height, 8, 0, global), "screen");
  GifFreeMapObject(global);
  for (const GifImage& image : images) {
    GraphicsControlBlock control{image.disposal, false, image.delay_cs, image.transparent};
    GifByteType extension[4];
    const auto length = EGifGCBToExtension(&control, extension);
    detail::check(
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
        "control");
    ColorMapObject* local = image.palette.empty() ? nullptr : detail::make_map(image.palette);
    detail::check(EGifPutImageDesc(gif, image.left, image.top, image.width, image.height,
                                   image.interlaced, local),
                  "image");
    if (local != nullptr) GifFreeMapObject(local);
    // An interlaced image goes out in its four passes' row order.
    std::vector<int> order;
    if (image.interlaced) {
      for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int y = start; y < image.height; y += step) order.push_back(y);
      }
    } else {
      for (int y = 0; y < image.height; ++y) order.push_back(y);
    }
    std::vector<GifPixelType> row(static_cast<std::size_t>(image.width));
    for (int y : order) {
      std::copy_n(image.indices.begin() + static_cast<std::ptrdiff_t>(y) * image.width, image.width,
                  row.begin());
      detail::check(EGifPutLine(gif, row.data(), image.width), "line");
    }
  }
  if (EGifCloseFile(gif, &error) != GIF_OK) throw std::runtime_error("EGifCloseFile");
  return bytes;
}

// An image of `width` x `height` filled with one palette index.
inline GifImage solid_image(int left, int top, int width, int height, uint8_t index) {
  GifImage image;
  image.left = left;
  image.top = top;
  image.width = width;
  image.height = height;
  image.indices.assign(static_cast<std::size_t>(width) * height, index);
  return image;
}

// The same GIF with its global colour table cut to its first `colours`
// (a power of two), so the images' indexes can run past the table.
inline std::vector<uint8_t> with_global_table_cut(std::vector<uint8_t> gif, int colours) {
  const std::size_t had = std::size_t{3} << ((gif[10] & 7) + 1);
  int bits = 0;
  while ((2 << bits) < colours) ++bits;
  gif[10] = static_cast<uint8_t>((gif[10] & ~7) | bits);
  const auto table = gif.begin() + 13;
  gif.erase(table + static_cast<std::ptrdiff_t>(3 * colours),
            table + static_cast<std::ptrdiff_t>(had));
  return gif;
}

// The same JPEG claiming another sample precision in its frame header (12
// bits, which an 8-bit libjpeg cannot decode).
inline std::vector<uint8_t> with_precision(std::vector<uint8_t> jpeg, uint8_t bits) {
  for (std::size_t at = 2; at + 4 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
      jpeg[at + 4] = bits;
      return jpeg;
    }
  }
  throw std::runtime_error("no baseline frame header");
}

}  // namespace vorbix::test
