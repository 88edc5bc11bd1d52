// The browser player's entry points, called by player.js. The page owns time
// and input: it calls in with each event and the wall clock's elapsed
// milliseconds, then asks for the next due time to set its one timer and
// for the screen when it changed. One game per instance of the module: the
// game's globals are zero-filled only by instantiating it, so the page makes
// a fresh instance for each start.
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/kit/key_names.h"
#include "host/kit/local_time.h"
#include "host/platform/platform.h"
#include "host/platform/rgb565.h"
#include "host/soft_keys/soft_keys.h"
#include "host/web/page_options.h"
#include "host/web/tune_output.h"
#include "platform/vm.h"

namespace {

using vorbix::host::Platform;

constexpr int kWidth = 240;
constexpr int kHeight = 320;

struct Player {
  vorbix::web::TuneOutput tune;  // declared first: outlives the platform
  std::unique_ptr<Platform> platform;
  uint64_t shown_flush = UINT64_MAX;
  // Opaque from the start: each frame writes only the colours.
  std::vector<uint8_t> rgba = std::vector<uint8_t>(kWidth * kHeight * 4, 255);
  std::string error;
  std::string left_out;  // the address's options not used, one sentence a line
};

Player& player() {
  static Player instance;
  return instance;
}

bool running() {
  return player().platform && !player().platform->exited();
}

}  // namespace

extern "C" {

// Starts the game from the package at /vorbix.pkg with the drive at /drive.
// `query`: the page's address options, one "name=value" a line. Null when
// it runs, else what is wrong (the page shows it).
EMSCRIPTEN_KEEPALIVE const char* vorbix_web_start(const char* query) {
  Player& p = player();
  try {
    const vorbix::web::PageOptions options = vorbix::web::parse_page_options(query);
    for (const std::string& sentence : options.left_out) p.left_out += sentence + "\n";
    vorbix::host::Config config;
    config.entry_point = vm_main;
    config.package = "/vorbix.pkg";
    config.system_drive_dir = "/drive";
    config.start_time = options.time ? *options.time : vorbix::host::local_time_now();
    p.platform = std::make_unique<Platform>(config);
    if (!options.mute) p.platform->set_midi_output(&p.tune);
    p.platform->launch();
    return nullptr;
  } catch (const std::exception& e) {
    p.error = std::string("The game cannot start: ") + e.what();
  }
  p.platform.reset();
  return p.error.c_str();
}

// The address's options the game runs without, in plain words, one a line;
// empty when it uses them all.
EMSCRIPTEN_KEEPALIVE const char* vorbix_web_left_out() {
  return player().left_out.c_str();
}

// Moves the game's clock to `elapsed_ms` since the start, delivering every
// timer and tune end on the way.
EMSCRIPTEN_KEEPALIVE void vorbix_web_advance_to(double elapsed_ms) {
  if (!running()) return;
  Platform& platform = *player().platform;
  const auto target = static_cast<uint64_t>(elapsed_ms);
  if (target > platform.elapsed_ms()) platform.advance(target - platform.elapsed_ms());
}

// Milliseconds until the next timer or tune end; -1 for none.
EMSCRIPTEN_KEEPALIVE double vorbix_web_next_due_in_ms() {
  if (!running()) return -1;
  const auto due = player().platform->next_due_in_ms();
  return due ? static_cast<double>(*due) : -1;
}

// `key`: a phone key's name (UP DOWN LEFT RIGHT OK LSK RSK).
EMSCRIPTEN_KEEPALIVE void vorbix_web_key(int pressed, const char* key) {
  const auto code = vorbix::host::key_code(key);
  if (!running() || !code) return;
  player().platform->key_event(pressed ? VM_KEY_EVENT_PRESSED : VM_KEY_EVENT_RELEASED, *code);
}

// `event`: 1 pressed, 2 released, 3 moved; x and y already on the screen.
EMSCRIPTEN_KEEPALIVE void vorbix_web_pen(int event, int x, int y) {
  if (running()) player().platform->pen_event(event, x, y);
}

EMSCRIPTEN_KEEPALIVE void vorbix_web_visible(int visible) {
  if (running()) player().platform->system_event(visible ? VM_SYSEVT_SHOWN : VM_SYSEVT_HIDDEN);
}

EMSCRIPTEN_KEEPALIVE int vorbix_web_exited() {
  return player().platform && player().platform->exited();
}

// What the soft keys do on the screen shown now: the left key's action in
// the low byte, the right key's in the next (soft_key::Action's values).
EMSCRIPTEN_KEEPALIVE int vorbix_web_soft_keys() {
  const vorbix::soft_key::SoftKeys keys = vorbix::soft_key::current();
  return static_cast<int>(keys.left) | static_cast<int>(keys.right) << 8;
}

// An action's word and spoken name, for the page's soft key buttons.
EMSCRIPTEN_KEEPALIVE const char* vorbix_web_soft_key_label(int action) {
  return vorbix::soft_key::label(static_cast<vorbix::soft_key::Action>(action));
}
EMSCRIPTEN_KEEPALIVE const char* vorbix_web_soft_key_spoken_name(int action) {
  return vorbix::soft_key::spoken_name(static_cast<vorbix::soft_key::Action>(action));
}

// The screen as 240 x 320 RGBA bytes when it changed since the last call,
// else null. Colours widen as in the runner's PNG files, so the canvas
// reads back the runner's pixels exactly.
EMSCRIPTEN_KEEPALIVE const uint8_t* vorbix_web_changed_screen() {
  Player& p = player();
  if (!p.platform || p.platform->flush_count() == p.shown_flush) return nullptr;
  p.shown_flush = p.platform->flush_count();
  const uint16_t* screen = p.platform->screen();
  for (int i = 0; i < kWidth * kHeight; ++i) {
    vorbix::host::rgb565_to_rgb888(screen[i], &p.rgba[static_cast<std::size_t>(i) * 4]);
  }
  return p.rgba.data();
}

}  // extern "C"
