// SPDX-License-Identifier: Apache-2.0
// The libraries' own decoding of a picture, written with nothing but their
// plain APIs and apart from the host's decoder: giflib read record by record
// and line by line (interlace undone here), libjpeg to 8-bit RGB. What the
// host draws must equal it pixel for pixel, after the same RGB565 rounding.
#pragma once

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <gif_lib.h>
#include <jpeglib.h>
// clang-format on

#include "host/platform/canvas.h"
#include "host/platform/picture.h"

namespace vorbix::test::reference {

// Decodes a GIF or a JPEG held in memory into a Picture and checks a host canvas against it.
// decode_gif and decode_jpeg both give full-size frames, or nullopt when the library reports a
// failure or within_limits refuses the size. Colours stay 24-bit in the Picture; difference rounds
// them with rgb565 only while comparing. frames and delays_cs run in parallel, so code that adds a
// frame must add its delay too.
inline constexpr int32_t kClear = -1;  // no image has covered this pixel

// Frames as shown after each image: 0xRRGGBB, or kClear.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::vector<int32_t>> frames;
  std::vector<int> delays_cs;
};

// Truncates each channel to its top 5, 6 and 5 bits: 0xFF8040 gives 31, 32 and 8, so 0xFC08.
// kClear must be sorted out before the call, since -1 would come out as 0xFFFF, plain white.
inline uint16_t rgb565(int32_t rgb) {
  return static_cast<uint16_t>((rgb >> 19 & 0x1F) << 11 | (rgb >> 10 & 0x3F) << 5 |
                               (rgb >> 3 & 0x1F));
}

// The host's own limits, which no library knows.
inline bool within_limits(int width, int height, int frames) {
  return width <= host::kMaxPictureSide && height <= host::kMaxPictureSide &&
         host::picture_bytes(width, height, frames).has_value();
}

namespace detail {

struct Memory {
  std::span<const uint8_t> bytes;
  std::size_t at = 0;
};

inline int read_memory(GifFileType* gif, GifByteType* out, int length) {
  auto* memory = static_cast<Memory*>(gif->UserData);
  // Clamped to what is left, so at never passes the end and the subtraction cannot wrap. At the
  // end of the data the count is short or 0, which giflib takes as a failed read.
  const std::size_t n =
      std::min(static_cast<std::size_t>(length), memory->bytes.size() - memory->at);
  std::memcpy(out, memory->bytes.data() + memory->at, n);
  memory->at += n;
  return static_cast<int>(n);
}

// Closes the file on every way out of decode_gif, early returns included; file is null when
// DGifOpen failed.
struct Gif {
  GifFileType* file = nullptr;
  ~Gif() {
    int error = 0;
    if (file != nullptr) DGifCloseFile(file, &error);
  }
};

// The image's rows in the order the file holds them.
inline std::vector<int> row_order(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // Each pair is a pass's first row and its step. A height of 10 gives 0, 8, then 4, then 2, 6,
  // then 1, 3, 5, 7, 9: every row once.
  constexpr std::array<std::array<int, 2>, 4> passes = {{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
  for (const auto& pass : passes) {
    for (int y = pass[0]; y < height; y += pass[1]) rows.push_back(y);
  }
  return rows;
}

}  // namespace detail

// Each image is drawn over what the one before left after its disposal; an
// index past the colour table is black; the disposal "to background" makes
// the area see-through again.
inline std::optional<Picture> decode_gif(std::span<const uint8_t> bytes) {
  // giflib keeps this address as UserData, so memory must outlive gif; declared first, it is
  // destroyed last.
  detail::Memory memory{bytes};
  int error = 0;
  detail::Gif gif{DGifOpen(&memory, detail::read_memory, &error)};
  if (gif.file == nullptr) return std::nullopt;
  Picture picture;
  picture.width = gif.file->SWidth;
  picture.height = gif.file->SHeight;
  // Checked for one frame before the screen is allocated; the real frame count is known only after
  // the loop and is checked there.
  if (picture.width <= 0 || picture.height <= 0 ||
      !within_limits(picture.width, picture.height, 1)) {
    return std::nullopt;
  }
  std::vector<int32_t> screen(static_cast<std::size_t>(picture.width) * picture.height, kClear);
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  for (;;) {
    GifRecordType record;
    if (DGifGetRecordType(gif.file, &record) != GIF_OK) return std::nullopt;
    if (record == TERMINATE_RECORD_TYPE) break;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.file, &code, &block) != GIF_OK) return std::nullopt;
      // block[0] is the length of the sub-block and its data starts at block + 1. The values wait
      // in control until the next image is drawn.
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr &&
          DGifExtensionToGCB(block[0], block + 1, &control) != GIF_OK) {
        return std::nullopt;
      }
      // An extension must be read up to its null block, whatever its code, or the next record type
      // would be read from the middle of it.
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif.file, &block) != GIF_OK) return std::nullopt;
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) return std::nullopt;
    if (DGifGetImageDesc(gif.file) != GIF_OK) return std::nullopt;
    const GifImageDesc desc = gif.file->Image;
    // An image's own colour table takes precedence over the file's global one.
    const ColorMapObject* table = desc.ColorMap != nullptr ? desc.ColorMap : gif.file->SColorMap;
    if (table == nullptr || desc.Width <= 0 || desc.Height <= 0) return std::nullopt;
    std::vector<GifPixelType> indices(static_cast<std::size_t>(desc.Width) * desc.Height);
    // Lines come in file order but each is stored at its display row, so indices ends up top to
    // bottom even when interlaced.
    for (int y : detail::row_order(desc.Height, desc.Interlace)) {
      if (DGifGetLine(gif.file, indices.data() + static_cast<std::size_t>(y) * desc.Width,
                      desc.Width) != GIF_OK) {
        return std::nullopt;
      }
    }
    // Copied before anything is drawn, because DISPOSE_PREVIOUS must bring back the screen without
    // this image.
    const std::vector<int32_t> before = screen;
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        const int sx = desc.Left + x, sy = desc.Top + y;
        // An image may reach past the right or bottom edge; that part is dropped. Left and Top are
        // unsigned in the format, so no lower check is needed.
        if (sx >= picture.width || sy >= picture.height) continue;
        const int index = indices[static_cast<std::size_t>(y) * desc.Width + x];
        // A transparent pixel keeps what lies below it. NO_TRANSPARENT_COLOR is -1 and so matches
        // no index.
        if (index == control.TransparentColor) continue;
        int32_t rgb = 0;
        if (index < table->ColorCount) {
          const GifColorType c = table->Colors[index];
          rgb = c.Red << 16 | c.Green << 8 | c.Blue;
        }
        screen[static_cast<std::size_t>(sy) * picture.width + sx] = rgb;
      }
    }
    // Stored before the disposal, which changes only what the next image is drawn over.
    picture.frames.push_back(screen);
    picture.delays_cs.push_back(control.DelayTime);
    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = desc.Top; y < std::min(desc.Top + desc.Height, picture.height); ++y) {
        for (int x = desc.Left; x < std::min(desc.Left + desc.Width, picture.width); ++x) {
          screen[static_cast<std::size_t>(y) * picture.width + x] = kClear;
        }
      }
    } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
      screen = before;
    }
    // A control block holds for one image; without this reset, a following image that has none
    // would inherit the delay, transparency and disposal.
    control = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  }
  const int frames = static_cast<int>(picture.frames.size());
  if (frames == 0 || !within_limits(picture.width, picture.height, frames)) return std::nullopt;
  return picture;
}

namespace detail {

struct JpegErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] inline void jpeg_fail(j_common_ptr info) {
  // info->err points at base, the first member of JpegErrors, and this cast relies on it staying
  // first.
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// A warning means damaged data: refused, like an error.
inline void jpeg_message(j_common_ptr info, int level) {
  // Levels of 0 and up are trace messages and are dropped.
  if (level < 0) jpeg_fail(info);
}

// No C++ object with a destructor lives here: a longjmp must skip none.
inline bool run_jpeg(std::span<const uint8_t> bytes, int* width, int* height,
                     std::vector<uint8_t>* rgb) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.base);
  // Set after jpeg_std_error, which fills in default handlers; the default error_exit would end
  // the whole process.
  errors.base.error_exit = jpeg_fail;
  errors.base.emit_message = jpeg_message;
  // Returns 0 when first called and 1 when jpeg_fail jumps back, so a failure in any libjpeg call
  // below ends here.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Must stand between the two calls: jpeg_read_header sets the default colour space and
  // jpeg_start_decompress acts on the chosen one.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  *width = static_cast<int>(info.output_width);
  *height = static_cast<int>(info.output_height);
  rgb->resize(static_cast<std::size_t>(*width) * *height * 3);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, so the target row is worked out anew for each
    // line.
    JSAMPROW row = rgb->data() + static_cast<std::size_t>(info.output_scanline) * *width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace detail

inline std::optional<Picture> decode_jpeg(std::span<const uint8_t> bytes) {
  Picture picture;
  std::vector<uint8_t> rgb;
  if (!detail::run_jpeg(bytes, &picture.width, &picture.height, &rgb) ||
      !within_limits(picture.width, picture.height, 1)) {
    return std::nullopt;
  }
  // Three bytes make one pixel. A JPEG has no transparency, so no element is kClear, and its
  // single frame gets delay 0.
  std::vector<int32_t> frame(rgb.size() / 3);
  for (std::size_t i = 0; i < frame.size(); ++i) {
    frame[i] = rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
  }
  picture.frames.push_back(std::move(frame));
  picture.delays_cs.push_back(0);
  return picture;
}

// The first pixel where the host's frame differs, described; empty when none.
inline std::string difference(host::Canvas& host, const Picture& want) {
  // Size and frame count come first, since the loops below index both sides by them. Host frames
  // count from 1, those of want from 0.
  if (host.width() != want.width || host.height() != want.height) return "another size";
  if (host.frame_count() != static_cast<int>(want.frames.size())) return "another frame count";
  // The first frame's transparent colour serves for all frames; a negative one means there is
  // none, and then a clear pixel matches nothing.
  const int32_t key = host.property(1).transparent_colour;
  for (int n = 1; n <= host.frame_count(); ++n) {
    const auto& frame = want.frames[static_cast<std::size_t>(n - 1)];
    const uint16_t* pixels = host.frame(n).pixels;
    if (host.property(n).delay_cs != want.delays_cs[static_cast<std::size_t>(n - 1)]) {
      return "frame " + std::to_string(n) + ": another delay";
    }
    for (std::size_t p = 0; p < frame.size(); ++p) {
      const bool clear = frame[p] == kClear;
      // A covered pixel must also differ from the key, or it would pass for a see-through one.
      const bool same =
          clear ? key >= 0 && pixels[p] == key : pixels[p] == rgb565(frame[p]) && pixels[p] != key;
      if (!same) {
        // With a width of 10, p = 23 is reported as 3,2.
        return "frame " + std::to_string(n) + " pixel " + std::to_string(p % want.width) + "," +
               std::to_string(p / want.width);
      }
    }
  }
  return "";
}

}  // namespace vorbix::test::reference
