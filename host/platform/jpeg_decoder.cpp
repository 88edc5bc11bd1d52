/*
 * Decodes JPEG bytes to RGB565 in memory the caller provides, and reads a picture's size from its
 * markers without decoding. decode_jpeg checks the first bytes, then run_decode drives libjpeg and
 * asks reserve for the pixels once the size is known. Errors and warnings from the library end in
 * fail, whose longjmp brings control back into run_decode. jpeg_size walks the marker segments
 * itself and does not call libjpeg.
 */
#include "host/platform/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
// clang-format on

namespace vorbix::host {
namespace {

// base has to stay the first member: libjpeg hands back only a pointer to it, and fail casts that
// to the whole struct to reach jump.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void fail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Level -1 is a warning (corrupt data, premature end): as fatal as an error.
void on_message(j_common_ptr info, int level) {
  if (level < 0) fail(info);
}

void no_output(j_common_ptr) {}

// Kept free of C++ objects with destructors: a longjmp out of libjpeg must
// not skip one.
bool run_decode(const uint8_t* bytes, std::size_t size, const ReservePixels& reserve, int* width,
                int* height) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  // These handlers go in after jpeg_std_error, which fills the struct with defaults; the default
  // error_exit would end the process.
  errors.base.error_exit = fail;
  errors.base.emit_message = on_message;
  errors.base.output_message = no_output;
  // Set before the first libjpeg call that can fail: fail jumps here, and setjmp then returns 1.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
      info.image_width > static_cast<unsigned>(kMaxPictureSide) ||
      info.image_height > static_cast<unsigned>(kMaxPictureSide)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB565;
  info.dither_mode = JDITHER_NONE;
  jpeg_start_decompress(&info);
  const auto w = static_cast<int>(info.output_width);
  const auto h = static_cast<int>(info.output_height);
  uint16_t* pixels = reserve(w, h, 1);
  if (pixels == nullptr) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // A height of 20 asks for 16 rows, then 4. libjpeg may deliver fewer than asked, so each pass
  // starts again from output_scanline, which it advances.
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[16];
    const int wanted = std::min<int>(16, h - static_cast<int>(info.output_scanline));
    for (int i = 0; i < wanted; ++i) {
      rows[i] = reinterpret_cast<JSAMPROW>(pixels + (info.output_scanline + i) * w);
    }
    jpeg_read_scanlines(&info, rows, static_cast<JDIMENSION>(wanted));
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  *width = w;
  *height = h;
  return true;
}

int be16(std::span<const uint8_t> b, std::size_t at) {
  return b[at] << 8 | b[at + 1];
}

bool is_frame_header(int marker) {
  // SOF0 ... SOF15, except DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

bool looks_like_jpeg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<DecodedPicture> decode_jpeg(std::span<const uint8_t> bytes,
                                          const ReservePixels& reserve) {
  if (!looks_like_jpeg(bytes)) return std::nullopt;
  int width = 0, height = 0;
  if (!run_decode(bytes.data(), bytes.size(), reserve, &width, &height)) return std::nullopt;
  DecodedPicture picture;
  // A single delay marks a still picture of one frame. The size is dropped here because reserve
  // was already told it.
  picture.delays_cs = {0};
  return picture;
}

std::optional<PictureSize> jpeg_size(std::span<const uint8_t> b) {
  if (!looks_like_jpeg(b)) return std::nullopt;
  std::size_t at = 2;
  while (at < b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes
    if (at >= b.size()) return std::nullopt;
    const int marker = b[at++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any SOF
    if (at + 2 > b.size()) return std::nullopt;
    const auto length = static_cast<std::size_t>(be16(b, at));
    // The length counts its own two bytes, so less than 2 is malformed. With the length field at
    // offset 4, a length of 16 puts the next marker at 20.
    if (length < 2 || at + length > b.size()) return std::nullopt;
    if (is_frame_header(marker)) {
      if (length < 7) return std::nullopt;
      // Counted from the length field, one precision byte sits at 2, the height at 3 and the width
      // at 5, hence the minimum of 7.
      const PictureSize size{be16(b, at + 5), be16(b, at + 3)};
      if (size.width == 0 || size.height == 0) return std::nullopt;
      return size;
    }
    at += length;
  }
  return std::nullopt;
}

}  // namespace vorbix::host
