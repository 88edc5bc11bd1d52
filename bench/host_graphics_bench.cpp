// SPDX-License-Identifier: Apache-2.0
// What the game leans on most, frame after frame: decoding pictures anew
// for every draw, copying them onto the layer, filling a letter, flushing.
// The decodes run beside plain libjpeg and plain giflib on the same files,
// and the flush beside one bare copy of the screen, so the host's own share
// of each cost can be read off as a ratio. Each pair runs alternately in one
// loop, so whatever else the machine does weighs on both alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench/plain_decoders.h"
#include "host/platform/graphics.h"
#include "host/platform/heap.h"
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
  Graphics g{heap, 0};  // every load a decode
  int32_t layer = g.create_layer(0, 0, kScreenWidth, kScreenHeight, -1);
  uint8_t* buffer = g.layer_buffer(layer);
};

using Clock = std::chrono::steady_clock;

// Times `ours` as the benchmark, and `floor` right after it in every
// iteration as the counter "floor ns".
template <typename Ours, typename Floor>
void paired(benchmark::State& state, Ours&& ours, Floor&& floor) {
  double floor_ns = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    ours();
    const auto middle = Clock::now();
    floor();
    const auto end = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    floor_ns += std::chrono::duration<double, std::nano>(end - middle).count();
  }
  state.counters["floor ns"] = benchmark::Counter(floor_ns, benchmark::Counter::kAvgIterations);
}

// One decode and release through the platform, beside the library's own
// decode into a buffer made once.
void decode(benchmark::State& state, const Bytes& bytes,
            bool (*plain)(std::span<const uint8_t>, std::vector<uint16_t>&)) {
  Host host;
  std::vector<uint16_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  const auto ours = [&] {
    const int32_t canvas =
        host.g.load_image(const_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    benchmark::DoNotOptimize(host.g.canvas_buffer(canvas));
    host.g.release_canvas(canvas);
  };
  if (plain == nullptr) {
    for (auto _ : state) ours();
    return;
  }
  paired(state, ours, [&] {
    plain(bytes, pixels);
    benchmark::DoNotOptimize(pixels.data());
  });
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

// A flush of one opaque full-screen layer, beside the copy it cannot go
// below.
void flush(benchmark::State& state) {
  Host host;
  std::vector<uint16_t> screen(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  paired(
      state,
      [&] {
        host.g.flush(&host.layer, 1);
        benchmark::DoNotOptimize(host.g.screen());
      },
      [&] {
        std::memcpy(screen.data(), host.buffer, screen.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
      });
}

[[maybe_unused]] const bool registered = [] {
  static const Picture word = asset("a_word.gif", [] { return stand_in_gif(75, 1); });
  static const Picture loader = asset("loader.gif", [] { return stand_in_gif(100, 12); });
  const std::string jpeg = "decode JPEG 240x320 (" + background().source + ")";
  const std::string gif = "decode GIF 75x75 (" + word.source + ")";
  const std::string flushing = "flush one full-screen layer";
  benchmark::AddCustomContext("section", "Host primitives");
  benchmark::AddCustomContext("note.1",
                              "floor ns: beside each decode, plain libjpeg or giflib on the same "
                              "file; beside the flush, one bare copy of the screen");
  benchmark::AddCustomContext(
      "ratio.1", "JPEG decode, ours / plain libjpeg|" + jpeg + "|" + jpeg + "@floor ns|1.10");
  benchmark::AddCustomContext(
      "ratio.2", "GIF decode, ours / plain giflib|" + gif + "|" + gif + "@floor ns|1.10");
  benchmark::AddCustomContext(
      "ratio.3", "Flush of one opaque full-screen layer / one bare copy of the screen|" + flushing +
                     "|" + flushing + "@floor ns|1.10");
  const auto us = benchmark::kMicrosecond;
  benchmark::RegisterBenchmark(jpeg.c_str(), decode, background().bytes,
                               vorbix::bench::plain_jpeg_rgb565)
      ->UseManualTime()
      ->Unit(us);
  benchmark::RegisterBenchmark(gif.c_str(), decode, word.bytes, vorbix::bench::plain_gif_rgb565)
      ->UseManualTime()
      ->Unit(us);
  benchmark::RegisterBenchmark(("decode GIF 100x100, 12 frames (" + loader.source + ")").c_str(),
                               decode, loader.bytes, nullptr)
      ->Unit(us);
  benchmark::RegisterBenchmark("blt 240x320, opaque", blt_full_screen)->Unit(us);
  benchmark::RegisterBenchmark("fill polygon: letter A, 15 points", fill_letter)->Unit(us);
  benchmark::RegisterBenchmark(flushing.c_str(), flush)->UseManualTime()->Unit(us);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
