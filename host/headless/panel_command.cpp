// `panel FILE` builds a text panel from a description file on the screen
// layer and routes the following key and pen commands to it; `panel off`
// hands input back to the game (docs/text-panel.md).
#include <memory>
#include <stdexcept>
#include <string>

#include "app/vorbix.h"
#include "host/headless/commands.h"
#include "host/headless/panel_file.h"
#include "host/headless/panel_view.h"

namespace vorbix::headless {

namespace {

bool layer_exists() {
  return screen_layer >= 0 && app_cntrl.layer_buffer != nullptr;
}

}  // namespace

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
    if (!layer_exists()) run.fail("panel: there is no screen layer to build on (run 'start')");
    run.input_router = nullptr;  // a panel shown before goes first
    std::shared_ptr<PanelView> view;
    try {
      view = std::make_shared<PanelView>(description);
    } catch (const std::runtime_error& error) {
      run.fail(std::string("panel: ") + error.what());
    }
    const int result = view->build(screen_layer, app_cntrl.layer_buffer);
    if (result != 0) {
      run.fail("panel: mre_textcontrol_build_screen returned " + std::to_string(result));
    }
    vorbix_flush_screen();
    // While the game has no layer (hidden), its events are its own.
    run.input_router = [view](const InputEvent& event) {
      if (!layer_exists()) return false;
      if (event.kind == InputEvent::Kind::key) {
        view->key(screen_layer, app_cntrl.layer_buffer, event.event, event.code);
      } else {
        view->pen(screen_layer, app_cntrl.layer_buffer, event.event, event.x, event.y);
      }
      return true;
    };
  };
}

}  // namespace vorbix::headless
