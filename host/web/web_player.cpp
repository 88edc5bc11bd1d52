// SPDX-License-Identifier: Apache-2.0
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

#include "host/kit/device_profile.h"
#include "host/kit/drive_files.h"
#include "host/kit/key_names.h"
#include "host/kit/local_time.h"
#include "host/kit/recording_header.h"
#include "host/kit/session.h"
#include "host/kit/session_options.h"
#include "host/platform/platform.h"
#include "host/platform/rgb565.h"
#include "host/soft_keys/soft_keys.h"
#include "host/web/page_options.h"
#include "host/web/tune_output.h"
#include "platform/vm.h"

namespace {

using vorbix::host::Platform;
using vorbix::host::Session;

constexpr int kPixels = Session::width() * Session::height();

// The name the page gives a saved recording, which its replay line names.
constexpr const char* kRecordingFile = "vorbix-recording.scn";

struct Player {
  vorbix::web::TuneOutput tune;  // declared first: outlives the platform
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Session> session;
  std::string recording;  // this game so far, as a scenario vorbix-run replays
  // Under ?trace: a line per platform call, as --trace writes it. A string,
  // not a string stream, which would link C++'s streams and locales into the
  // page (a fifth of its code).
  std::string trace;
  uint64_t shown_flush = UINT64_MAX;
  // Opaque from the start: each frame writes only the colours.
  std::vector<uint8_t> rgba = std::vector<uint8_t>(kPixels * 4, 255);
  std::string error;
  std::string left_out;  // the address's options not used, one sentence a line
};

Player& player() {
  static Player instance;
  return instance;
}

bool running() {
  return player().session && !player().session->exited();
}

// The recording's header and the drive's files as the game starts: what a
// replay needs to start where this game started.
void begin_recording(Player& p, const vorbix::host::DateTime& time) {
  struct Fields {
    vorbix::host::SessionOptions session;
  } fields;
  fields.session.time = time;
  std::vector<std::string> command = {"vorbix-run"};
  for (std::string& word :
       vorbix::host::replay_words<Fields>(vorbix::host::kSessionOptions<Fields>, fields)) {
    command.push_back(std::move(word));
  }
  command.push_back(kRecordingFile);
  const auto drive = vorbix::host::read_drive_files("/drive");
  p.recording = vorbix::host::recording_header(
      "A session played in the browser, started at " + vorbix::host::format_date_time(time) +
          " on a drive of " + std::to_string(drive.size()) +
          (drive.size() == 1 ? " file" : " files") + " (the drive-file lines).\n" +
          vorbix::host::kWhereTheRunnerIs,
      command);
  for (const auto& file : drive) p.recording += vorbix::host::drive_file_line(file) + "\n";
  p.session->record([&p](std::string_view line) {
    p.recording.append(line);
    p.recording += '\n';
  });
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
    if (options.trace) {
      config.trace = [&p](std::string_view line) {
        p.trace.append(line).append(vorbix::host::trace_line_end(line));
      };
    }
    p.platform = std::make_unique<Platform>(config);
    p.session = std::make_unique<Session>(*p.platform);
    if (!options.mute) p.platform->set_midi_output(&p.tune);
    begin_recording(p, config.start_time);
    p.session->launch();
    return nullptr;
  } catch (const std::exception& e) {
    p.error = std::string("The game cannot start: ") + e.what();
  }
  p.session.reset();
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
  if (running()) player().session->advance_to(static_cast<uint64_t>(elapsed_ms));
}

// Milliseconds until the next timer or tune end; -1 for none.
EMSCRIPTEN_KEEPALIVE double vorbix_web_next_due_in_ms() {
  if (!running()) return -1;
  Session& session = *player().session;
  const auto due = session.wake_in_ms(session.platform().elapsed_ms());
  return due ? static_cast<double>(*due) : -1;
}

// The phone key's name for a browser key (KeyboardEvent.code and .key), by
// the device profile; empty when it is no phone key.
EMSCRIPTEN_KEEPALIVE const char* vorbix_web_key_for(const char* code, const char* key) {
  static std::string name;
  const auto phone = vorbix::host::key_for_dom(code, key);
  name = phone ? vorbix::host::key_name(*phone) : "";
  return name.c_str();
}

// `key`: a phone key's name (UP DOWN LEFT RIGHT OK LSK RSK, a digit or a
// capital letter).
EMSCRIPTEN_KEEPALIVE void vorbix_web_key(int pressed, const char* key) {
  const auto code = vorbix::host::key_code(key);
  if (!running() || !code) return;
  player().session->key(pressed ? VM_KEY_EVENT_PRESSED : VM_KEY_EVENT_RELEASED, *code);
}

// `event`: 1 pressed, 2 released, 3 moved; x and y in screen pixels, which
// the session clamps to the screen.
EMSCRIPTEN_KEEPALIVE void vorbix_web_pen(int event, int x, int y) {
  if (running()) player().session->pen(event, x, y);
}

EMSCRIPTEN_KEEPALIVE void vorbix_web_visible(int visible) {
  if (running()) player().session->visible(visible != 0);
}

EMSCRIPTEN_KEEPALIVE int vorbix_web_screen_width() {
  return Session::width();
}
EMSCRIPTEN_KEEPALIVE int vorbix_web_screen_height() {
  return Session::height();
}

// This game so far as a scenario (its header says how to replay it), for
// the page to hand over as a file.
EMSCRIPTEN_KEEPALIVE const char* vorbix_web_recording() {
  return player().recording.c_str();
}

// Under ?trace, every platform call of this game so far, a line each; else
// empty.
EMSCRIPTEN_KEEPALIVE const char* vorbix_web_trace() {
  return player().trace.c_str();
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

// The screen as RGBA bytes when it changed since the last call,
// else null. Colours widen as in the runner's PNG files, so the canvas
// reads back the runner's pixels exactly.
EMSCRIPTEN_KEEPALIVE const uint8_t* vorbix_web_changed_screen() {
  Player& p = player();
  if (!p.platform || p.platform->flush_count() == p.shown_flush) return nullptr;
  p.shown_flush = p.platform->flush_count();
  const uint16_t* screen = p.platform->screen();
  for (int i = 0; i < kPixels; ++i) {
    vorbix::host::rgb565_to_rgb888(screen[i], &p.rgba[static_cast<std::size_t>(i) * 4]);
  }
  return p.rgba.data();
}

}  // extern "C"
