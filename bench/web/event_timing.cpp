// SPDX-License-Identifier: Apache-2.0
// Two events timed alike natively and in the browser, for the wasm / native
// ratio of docs/performance.md (scripts/web-bench runs it three ways: native,
// native with libjpeg-turbo's SIMD off, and as wasm in Chromium).
//   - background decode: the menu's 240 x 320 JPEG background decoded;
//   - menu redraw: the whole main menu drawn and flushed, as a show does.
// Each figure is the fastest of many samples of a batch, in microseconds.
// Prints one JSON line: {"background_decode_us": ..., "menu_redraw_us": ...}.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "controls/main_menu_control.h"
#include "host/platform/canvas.h"
#include "host/platform/heap.h"
#include "host/platform/package.h"
#include "host/platform/platform.h"
#include "platform/vm.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// On a shared machine a run's fastest batch needs one quiet moment: at least
// fifty batches, and for at least 300 ms, so that the redraw's batches (under
// a millisecond each) spread over as long as the decode's and one burst of
// other work cannot cover them all.
constexpr int kSamples = 50;
constexpr auto kSpan = std::chrono::milliseconds(300);
constexpr int kBatch = 20;

double fastest_us(const std::function<void()>& event) {
  using Clock = std::chrono::steady_clock;
  event();  // warm: caches, lazily made tables
  double best = 1e300;
  const auto begin = Clock::now();
  for (int sample = 0; sample < kSamples || Clock::now() - begin < kSpan; ++sample) {
    const auto start = Clock::now();
    for (int i = 0; i < kBatch; ++i) event();
    const std::chrono::duration<double, std::micro> took = Clock::now() - start;
    best = std::min(best, took.count() / kBatch);
  }
  return best;
}

std::string time_events(const std::filesystem::path& package_file,
                        const std::filesystem::path& drive) {
  using namespace vorbix::host;
  const Package package = Package::open(package_file);
  const PackageEntry* background = package.find("background.jpg");
  if (background == nullptr) throw std::runtime_error("no background.jpg in the package");
  Heap heap(4 << 20);
  const double decode = fastest_us([&] {
    if (!Canvas::decode(heap, package.bytes_of(*background))) throw std::runtime_error("decode");
  });

  std::filesystem::create_directories(drive);
  Config config;
  config.entry_point = vm_main;
  config.package = package_file;
  config.system_drive_dir = drive;
  Platform platform(config);
  platform.launch();
  platform.key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);  // welcome -> menu
  const double redraw = fastest_us([] { vorbix_main_menu_screen(); });

  char line[160];
  std::snprintf(line, sizeof line, "{\"background_decode_us\": %.2f, \"menu_redraw_us\": %.2f}",
                decode, redraw);
  return line;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The page writes the package to /vorbix.pkg first.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vorbix_time_events() {
  static std::string result;
  try {
    result = time_events("/vorbix.pkg", "/drive");
  } catch (const std::exception& e) {
    result = std::string("{\"error\": \"") + e.what() + "\"}";
  }
  return result.c_str();
}
#else
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: event_timing PACKAGE DRIVE_DIR\n");
    return 2;
  }
  try {
    std::printf("%s\n", time_events(argv[1], argv[2]).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "event_timing: %s\n", e.what());
    return 1;
  }
  return 0;
}
#endif
