// What the game leans on most, frame after frame: decoding pictures anew
// for every draw, copying them onto the layer, filling a letter, flushing.
// The decodes run beside plain libjpeg and plain giflib on the same files,
// and the flush beside one bare copy of the screen, so the host's own share
// of each cost can be read off as a ratio.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "host/core/graphics.h"
#include "host/core/heap.h"
#include "tests/unit/host_graphics_fixtures.h"

namespace {

using vorbix::host::Graphics;
using vorbix::host::Heap;
using vorbix::host::kScreenHeight;
using vorbix::host::kScreenWidth;
using Bytes = std::vector<uint8_t>;

struct Picture {
  Bytes bytes;
  std::string source;  // the package file, or "made up"
};

// A picture of the game's package, or a made-up one of the same shape when
// the package has not been generated.
Picture asset(const std::string& name, const std::function<Bytes()>& stand_in) {
  std::ifstream file(std::string(VORBIX_SOURCE_DIR) + "/assets/package/" + name, std::ios::binary);
  if (!file) return {stand_in(), "made up"};
  return {Bytes(std::istreambuf_iterator<char>(file), {}), name};
}

vorbix::test::Rgb pattern(int x, int y) {
  return {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y)};
}

const Picture& background() {
  static const Picture picture = asset("background.jpg", [] {
    return vorbix::test::encode_jpeg(kScreenWidth, kScreenHeight, pattern);
  });
  return picture;
}

Bytes stand_in_gif(int size, int frames) {
  std::vector<vorbix::test::Rgb> palette;
  for (int i = 0; i < 256; ++i) palette.push_back(pattern(i, 255 - i));
  std::vector<vorbix::test::GifImage> images;
  for (int f = 0; f < frames; ++f) {
    auto image = vorbix::test::solid_image(0, 0, size, size, 0);
    for (std::size_t p = 0; p < image.indices.size(); ++p) {
      image.indices[p] = static_cast<uint8_t>((p / 7 + f * 31) % 256);
    }
    image.transparent = 0;
    images.push_back(image);
  }
  return vorbix::test::encode_gif(size, size, palette, images);
}

struct Host {
  Heap heap{64 << 20};
  Graphics graphics{heap};
  Graphics& g = graphics;
  int32_t layer = g.create_layer(0, 0, kScreenWidth, kScreenHeight, -1);
  uint8_t* buffer = g.layer_buffer(layer);
};

void decode(benchmark::State& state, const Bytes& bytes) {
  Host host;
  for (auto _ : state) {
    const int32_t canvas =
        host.g.load_image(const_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    if (canvas < 0) {
      state.SkipWithError("decode refused");
      break;
    }
    benchmark::DoNotOptimize(host.g.canvas_buffer(canvas));
    host.g.release_canvas(canvas);
  }
}

// libjpeg's own decode to RGB565 into a buffer made once: the floor.
void plain_libjpeg(benchmark::State& state, const Bytes& bytes) {
  std::vector<uint16_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
  for (auto _ : state) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB565;
    info.dither_mode = JDITHER_NONE;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
      JSAMPROW row[1] = {
          reinterpret_cast<JSAMPROW>(pixels.data() + info.output_scanline * info.output_width)};
      jpeg_read_scanlines(&info, row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(pixels.data());
  }
}

struct GifReader {
  const Bytes* bytes;
  std::size_t at = 0;
};

int read_gif(GifFileType* gif, GifByteType* out, int length) {
  auto* reader = static_cast<GifReader*>(gif->UserData);
  const auto n =
      std::min<std::size_t>(static_cast<std::size_t>(length), reader->bytes->size() - reader->at);
  std::memcpy(out, reader->bytes->data() + reader->at, n);
  reader->at += n;
  return static_cast<int>(n);
}

// giflib's own decode of the first image, its palette mapped to RGB565
// into a buffer made once: the floor.
void plain_giflib(benchmark::State& state, const Bytes& bytes) {
  std::vector<uint16_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (auto _ : state) {
    GifReader reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, read_gif, &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
      state.SkipWithError("giflib refused the file");
      break;
    }
    const SavedImage& image = gif->SavedImages[0];
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    uint16_t palette[256] = {};
    for (int i = 0; i < map->ColorCount; ++i) {
      const GifColorType& c = map->Colors[i];
      palette[i] = static_cast<uint16_t>((c.Red >> 3) << 11 | (c.Green >> 2) << 5 | (c.Blue >> 3));
    }
    const auto area = static_cast<std::size_t>(image.ImageDesc.Width) * image.ImageDesc.Height;
    pixels.resize(std::max(pixels.size(), area));
    for (std::size_t p = 0; p < area; ++p) pixels[p] = palette[image.RasterBits[p]];
    DGifCloseFile(gif, &error);
    benchmark::DoNotOptimize(pixels.data());
  }
}

void blt_full_screen(benchmark::State& state) {
  Host host;
  const Bytes& bytes = background().bytes;
  const int32_t canvas =
      host.g.load_image(const_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
  uint8_t* pixels = host.g.canvas_buffer(canvas);
  for (auto _ : state) {
    host.g.blt(host.buffer, 0, 0, pixels, 0, 0, kScreenWidth, kScreenHeight, 1);
    benchmark::DoNotOptimize(host.buffer);
  }
}

// The outline of capital A: 15 points in 135 x 140, one hole.
void fill_letter(benchmark::State& state) {
  vm_graphic_point a[] = {{100, 60},  {60, 185},  {85, 185}, {95, 160}, {140, 161},
                          {150, 185}, {175, 185}, {130, 60}, {115, 85}, {100, 140},
                          {135, 140}, {115, 85},  {100, 60}, {130, 60}, {115, 85}};
  Host host;
  vm_graphic_color colour{0x9DB9, 0xFF7648};
  host.g.set_colour(&colour);
  for (auto _ : state) {
    host.g.fill_polygon(host.layer, a, 15);
    benchmark::DoNotOptimize(host.buffer);
  }
}

void flush(benchmark::State& state) {
  Host host;
  for (auto _ : state) {
    host.g.flush(&host.layer, 1);
    benchmark::DoNotOptimize(host.graphics.screen());
  }
}

// What a flush of one opaque full-screen layer cannot go below.
void bare_screen_copy(benchmark::State& state) {
  Host host;
  std::vector<uint16_t> screen(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (auto _ : state) {
    std::memcpy(screen.data(), host.buffer, screen.size() * sizeof(uint16_t));
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
}

[[maybe_unused]] const bool registered = [] {
  static const Picture word = asset("a_word.gif", [] { return stand_in_gif(75, 1); });
  static const Picture loader = asset("loader.gif", [] { return stand_in_gif(100, 12); });
  const std::string ours = "decode JPEG 240x320 (" + background().source + ")";
  const std::string plain = "plain libjpeg, same file";
  benchmark::AddCustomContext("section", "Host primitives");
  benchmark::AddCustomContext("ratio.1",
                              "JPEG decode, ours / plain libjpeg|" + ours + "|" + plain + "|1.10");
  const auto us = benchmark::kMicrosecond;
  benchmark::RegisterBenchmark(ours.c_str(), decode, background().bytes)->Unit(us);
  benchmark::RegisterBenchmark(plain.c_str(), plain_libjpeg, background().bytes)->Unit(us);
  const std::string gif = "decode GIF 75x75 (" + word.source + ")";
  const std::string plain_gif = "plain giflib, same file";
  benchmark::AddCustomContext("ratio.2",
                              "GIF decode, ours / plain giflib|" + gif + "|" + plain_gif + "|1.10");
  benchmark::RegisterBenchmark(gif.c_str(), decode, word.bytes)->Unit(us);
  benchmark::RegisterBenchmark(plain_gif.c_str(), plain_giflib, word.bytes)->Unit(us);
  benchmark::RegisterBenchmark(("decode GIF 100x100, 12 frames (" + loader.source + ")").c_str(),
                               decode, loader.bytes)
      ->Unit(us);
  benchmark::RegisterBenchmark("blt 240x320, opaque", blt_full_screen)->Unit(us);
  benchmark::RegisterBenchmark("fill polygon: letter A, 15 points", fill_letter)->Unit(us);
  benchmark::AddCustomContext("ratio.3",
                              "Flush of one opaque full-screen layer / one bare copy of the "
                              "screen|flush one full-screen layer|bare copy of the screen|1.10");
  benchmark::RegisterBenchmark("flush one full-screen layer", flush)->Unit(us);
  benchmark::RegisterBenchmark("bare copy of the screen", bare_screen_copy)->Unit(us);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
