// SPDX-License-Identifier: Apache-2.0
// `panel FILE` builds a text panel from a description file on the screen
// layer and routes the following key and pen commands to it; `panel off`
// hands input back to the game (docs/text-panel.md).
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/vorbix_probe.h"
#include "host/headless/commands.h"
#include "host/headless/panel_file.h"
#include "host/headless/panel_view.h"
#include "platform/vm.h"

namespace vorbix::headless {

namespace {

// The game's screen layer, if it has one now.
struct Layer {
  int32_t handle;
  uint8_t* buffer;
};
std::optional<Layer> game_layer() {
  GameProbe game;
  vorbix_probe(&game);
  if (game.screen_layer < 0 || game.layer_buffer == nullptr) return std::nullopt;
  return Layer{game.screen_layer, game.layer_buffer};
}

Action compile_panel(const Line& line) {
  expect_words(line, 1);
  if (line.words[0] == "off") {
    // Dropping the router lets the panel go, with everything it holds.
    return [](RunContext& run) { run.input_router = nullptr; };
  }
  // Read now, so a bad description stops the scenario before it starts.
  PanelDescription description;
  try {
    description = read_panel_file(line.words[0]);
  } catch (const PanelFileError& error) {
    bad_line(line, error.what());
  }
  return [description](RunContext& run) {
    std::optional<Layer> layer = game_layer();
    if (!layer) run.fail("panel: there is no screen layer to build on (run 'start')");
    run.input_router = nullptr;  // a panel shown before goes first
    std::shared_ptr<PanelView> view;
    try {
      view = std::make_shared<PanelView>(description);
    } catch (const std::runtime_error& error) {
      run.fail(std::string("panel: ") + error.what());
    }
    const int result = view->build(layer->handle, layer->buffer);
    if (result != 0) {
      run.fail("panel: mre_textcontrol_build_screen returned " + std::to_string(result));
    }
    vm_graphic_flush_layer(&layer->handle, 1);
    // While the game has no layer (hidden), its events are its own.
    run.input_router = [view](const InputEvent& event) {
      const std::optional<Layer> layer = game_layer();
      if (!layer) return false;
      if (event.kind == InputEvent::Kind::key) {
        view->key(layer->handle, layer->buffer, event.event, event.code);
      } else {
        view->pen(layer->handle, layer->buffer, event.event, event.x, event.y);
      }
      return true;
    };
  };
}

// This file's command rows (Command in commands.h).
constexpr Command kCommands[] = {
    {"panel", "panel FILE | panel off",
     "builds a text panel from a description file on the game's screen layer and flushes; the "
     "following `key`, `pen` and `tap` commands go to the panel instead of the game "
     "([docs/text-panel.md](text-panel.md)); `panel off` ends that: input goes to the game again, "
     "and the panel's memory is released",
     compile_panel},
};

}  // namespace

std::span<const Command> panel_commands() {
  return kCommands;
}

}  // namespace vorbix::headless
