// SPDX-License-Identifier: Apache-2.0
// Any panel description that reads builds a text panel on the game's screen
// layer, or is refused with a message; keys and pen anywhere then page,
// scroll and drag it. Nothing crashes, the layer stays the only one, and
// letting the panel go gives back every byte of heap it took.
//
// Input: the description up to the first NUL byte, then events of five
// bytes each (kind and event, then a key code or two coordinates).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/vorbix_probe.h"
#include "host/headless/panel_file.h"
#include "host/headless/panel_view.h"
#include "host/platform/platform.h"
#include "platform/vm.h"
#include "tests/fuzz/fresh_process.h"

namespace {

using namespace vorbix;

void check(bool holds) {
  if (!holds) std::abort();
}

void build_and_drive(const headless::PanelDescription& description, FuzzedDataProvider& events) {
  host::Config config;
  config.entry_point = vm_main;
  config.package = VORBIX_DEFAULT_PACKAGE;
  config.log = [](std::string_view) {};
  host::Platform platform(config);
  platform.launch();
  platform.key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);  // fonts and pictures loaded
  GameProbe game;
  vorbix_probe(&game);
  check(game.screen == PROBE_SCREEN_MAIN_MENU);
  const int32_t layer = game.screen_layer;
  uint8_t* const pixels = game.layer_buffer;
  const std::size_t before = platform.stats().heap_in_use;
  {
    std::optional<headless::PanelView> view;
    try {
      view.emplace(description);
    } catch (const std::runtime_error&) {
      return;  // a picture the package lacks
    }
    if (view->build(layer, pixels) != 0) return;
    while (events.remaining_bytes() >= 5) {
      const auto kind = events.ConsumeIntegral<uint8_t>();
      const int32_t event = kind >> 1 & 7;
      if (kind & 1) {
        view->key(layer, pixels, event, events.ConsumeIntegral<int32_t>());
      } else {
        const auto x = events.ConsumeIntegralInRange<int32_t>(-300, 500);
        const auto y = events.ConsumeIntegralInRange<int32_t>(-300, 500);
        view->pen(layer, pixels, event, x, y);
      }
      check(platform.stats().layers == 1);
    }
  }
  check(platform.stats().heap_in_use == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min(input.find('\0'), input.size());
  headless::PanelDescription description;
  try {
    description = headless::parse_panel_description(input.substr(0, split), "fuzz.panel");
  } catch (const headless::PanelFileError&) {
    return 0;
  }
  const std::size_t rest = std::min(split + 1, size);
  FuzzedDataProvider events(data + rest, size - rest);
  fuzz::in_fresh_process([&] { build_and_drive(description, events); });
  return 0;
}
