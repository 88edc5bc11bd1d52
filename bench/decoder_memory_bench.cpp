// SPDX-License-Identifier: Apache-2.0
// The decoders' own working memory: what libjpeg, giflib and the host's
// decoders take from the C heap while they decode, beyond the decoded
// pixels (which are charged to the application heap like every canvas). A
// handset's decoders need the same room next to the application heap, so
// the figure the handset needs is the heap high-water mark plus the largest
// of these.
//
// Measured by counting every malloc of this process while a decode runs:
// the peak in use during the call, less what is still held after it (the
// canvas). Sanitizer builds replace malloc themselves; there the figures are
// not measured.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "host/platform/graphics.h"
#include "host/platform/heap.h"
#include "host/platform/package.h"
#include "host/platform/platform_types.h"
#include "platform/vm.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define VORBIX_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VORBIX_SANITIZED)
#define VORBIX_COUNT_MALLOC 0
#else
#define VORBIX_COUNT_MALLOC 1
#endif

namespace {

std::size_t g_in_use = 0;
std::size_t g_peak = 0;

}  // namespace

#if VORBIX_COUNT_MALLOC
// glibc's own allocator under the standard names, counted by the size each
// block really takes.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

namespace {
void* counted(void* block) {
  if (block) {
    g_in_use += malloc_usable_size(block);
    g_peak = std::max(g_peak, g_in_use);
  }
  return block;
}
void uncount(void* block) {
  if (block) g_in_use -= malloc_usable_size(block);
}
}  // namespace

void* malloc(std::size_t size) {
  return counted(__libc_malloc(size));
}
void* calloc(std::size_t count, std::size_t size) {
  return counted(__libc_calloc(count, size));
}
void* realloc(void* block, std::size_t size) {
  uncount(block);
  return counted(__libc_realloc(block, size));
}
void free(void* block) {
  uncount(block);
  __libc_free(block);
}
void* memalign(std::size_t alignment, std::size_t size) {
  return counted(__libc_memalign(alignment, size));
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return counted(__libc_memalign(alignment, size));
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  *out = counted(__libc_memalign(alignment, size));
  return *out ? 0 : ENOMEM;
}
}
#endif

namespace {

struct Picture {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<Picture> package_pictures() {
  const auto package = vorbix::host::Package::open(VORBIX_DEFAULT_PACKAGE);
  std::vector<Picture> pictures;
  for (const auto& entry : package.entries()) {
    const auto& n = entry.name;
    if (n.ends_with(".jpg") || n.ends_with(".gif")) {
      const auto bytes = package.bytes_of(entry);
      pictures.push_back({n, {bytes.begin(), bytes.end()}});
    }
  }
  return pictures;
}

// Decodes on a graphics of their own that keeps no picture, so each one is
// the decoders' work and the game's picture cache stays as the game left it.
struct Decoding {
  vorbix::host::Heap heap{64 << 20};
  vorbix::host::Graphics graphics{heap, 0};
  int32_t load(Picture& picture) {
    return graphics.load_image(picture.bytes.data(), static_cast<int32_t>(picture.bytes.size()));
  }
};

// Bytes a decode of `picture` took from the C heap beyond what it keeps.
std::size_t working_memory(Decoding& decoding, Picture& picture) {
  const std::size_t before = g_in_use;
  g_peak = before;
  const int32_t canvas = decoding.load(picture);
  const std::size_t kept = g_in_use;
  const std::size_t peak = g_peak;
  decoding.graphics.release_canvas(canvas);
  return canvas < 0 ? 0 : peak - kept;
}

std::string kb(std::size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024.0);
  return text;
}

// The largest working memory of each kind of picture, and what a handset
// needs with the heap's high-water mark.
std::vector<std::string> memory_notes() {
  if (!VORBIX_COUNT_MALLOC) return {"Decoders' working memory: not measured under the sanitizers"};
  // The game's own high-water mark first, before these decodes charge the
  // heap with canvases the game never makes.
  const auto stats = vorbix::bench::visit_every_screen();
  auto pictures = package_pictures();
  Decoding decoding;
  struct Largest {
    std::string name;
    std::size_t bytes = 0;
  };
  Largest jpeg, still_gif, animated;
  std::size_t smallest_gif = SIZE_MAX;
  for (auto& picture : pictures) {
    working_memory(decoding, picture);  // the first decode sets up what every later one reuses
    const std::size_t bytes = working_memory(decoding, picture);
    const bool is_jpeg = picture.name.ends_with(".jpg");
    const int32_t canvas = decoding.load(picture);
    const vm_graphic_imgprop* property = decoding.graphics.img_property(canvas, 1);
    const bool is_animated = property != nullptr && property->frame_count > 1;
    decoding.graphics.release_canvas(canvas);
    Largest& kind = is_jpeg ? jpeg : is_animated ? animated : still_gif;
    if (bytes > kind.bytes) kind = {picture.name, bytes};
    if (!is_jpeg && !is_animated) smallest_gif = std::min(smallest_gif, bytes);
  }
  const std::size_t largest = std::max({jpeg.bytes, still_gif.bytes, animated.bytes});
  return {
      "Decoders' working memory, on the C heap beside the application heap (largest per "
      "decode): JPEG " +
          kb(jpeg.bytes) + " (" + jpeg.name + "); single-frame GIF " + kb(smallest_gif) + " to " +
          kb(still_gif.bytes) + " (" + still_gif.name + "); animated GIF " + kb(animated.bytes) +
          " (" + animated.name + ")",
      "Decoded pictures kept between loads (the picture cache), at most " +
          std::to_string(stats.picture_cache_peak) + " bytes of its budget " +
          std::to_string(vorbix::host::Config{}.picture_cache_bytes) + " after every screen",
      "What a handset needs for the game, at most: the heap high-water mark " +
          std::to_string(stats.heap_peak) + " bytes plus the largest decoder working memory " +
          std::to_string(largest) + " bytes plus the picture cache's " +
          std::to_string(stats.picture_cache_peak) +
          " bytes = " + std::to_string(stats.heap_peak + largest + stats.picture_cache_peak) +
          " bytes (decodes run one at a time)",
  };
}

void BM_DecodeEveryPicture(benchmark::State& state) {
  auto pictures = package_pictures();
  Decoding decoding;
  for (auto _ : state) {
    for (auto& picture : pictures) decoding.graphics.release_canvas(decoding.load(picture));
  }
}
BENCHMARK(BM_DecodeEveryPicture)->Name("decode every picture of the package once");

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("section", "Decoders' working memory");
  const auto notes = memory_notes();
  for (std::size_t i = 0; i < notes.size(); ++i) {
    benchmark::AddCustomContext("note." + std::to_string(i + 1), notes[i]);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
