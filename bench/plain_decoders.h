// SPDX-License-Identifier: Apache-2.0
// The decoders' own libraries used as plainly as they can be: the floor
// that the host's decodes are measured against. Each decodes the first
// picture of the bytes to RGB565 into a buffer the caller made once.
#pragma once

#include <gif_lib.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

namespace vorbix::bench {

// libjpeg straight to RGB565; false when it cannot start.
inline bool plain_jpeg_rgb565(std::span<const uint8_t> bytes, std::vector<uint16_t>& pixels) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB565;
  info.dither_mode = JDITHER_NONE;
  jpeg_start_decompress(&info);
  const std::size_t area = std::size_t{info.output_width} * info.output_height;
  if (pixels.size() < area) pixels.resize(area);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row[1] = {
        reinterpret_cast<JSAMPROW>(pixels.data() + info.output_scanline * info.output_width)};
    jpeg_read_scanlines(&info, row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

namespace detail {

struct GifBytes {
  std::span<const uint8_t> bytes;
  std::size_t at = 0;
};

inline int read_gif_bytes(GifFileType* gif, GifByteType* out, int length) {
  auto* from = static_cast<GifBytes*>(gif->UserData);
  const auto n =
      std::min<std::size_t>(static_cast<std::size_t>(length), from->bytes.size() - from->at);
  std::memcpy(out, from->bytes.data() + from->at, n);
  from->at += n;
  return static_cast<int>(n);
}

}  // namespace detail

// giflib's slurp, then the first image's palette mapped to RGB565.
inline bool plain_gif_rgb565(std::span<const uint8_t> bytes, std::vector<uint16_t>& pixels) {
  detail::GifBytes from{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&from, detail::read_gif_bytes, &error);
  if (gif == nullptr) return false;
  if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
    DGifCloseFile(gif, &error);
    return false;
  }
  const SavedImage& image = gif->SavedImages[0];
  const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
  uint16_t palette[256] = {};
  for (int i = 0; map != nullptr && i < std::min(map->ColorCount, 256); ++i) {
    const GifColorType& c = map->Colors[i];
    palette[i] = static_cast<uint16_t>((c.Red >> 3) << 11 | (c.Green >> 2) << 5 | (c.Blue >> 3));
  }
  const auto area = static_cast<std::size_t>(image.ImageDesc.Width) * image.ImageDesc.Height;
  if (pixels.size() < area) pixels.resize(area);
  for (std::size_t p = 0; p < area; ++p) pixels[p] = palette[image.RasterBits[p]];
  DGifCloseFile(gif, &error);
  return true;
}

}  // namespace vorbix::bench
