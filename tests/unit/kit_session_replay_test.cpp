// SPDX-License-Identifier: Apache-2.0
// A session the desktop player or the page plays, recorded through the
// session, replays in the runner to the same platform trace: a hide while a
// key is held and a pen dragged off the screen included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/commands.h"
#include "host/headless/scenario.h"
#include "host/kit/fresh_game.h"
#include "host/kit/session.h"
#include "tests/unit/host_test_support.h"

namespace vorbix::host {
namespace {

Config game_config(const std::filesystem::path& drive, std::string& trace) {
  Config config;
  config.entry_point = vm_main;
  config.package = VORBIX_DEFAULT_PACKAGE;
  config.system_drive_dir = drive;
  config.start_time = {2026, 5, 1, 9, 30, 0};
  config.trace = [&trace](std::string_view line) {
    trace.append(line);
    if (line.empty() || line.back() != '\n') trace += '\n';
  };
  return config;
}

TEST(KitSessionReplay, ARecordingReplaysToTheSameTrace) {
  test::ScratchDir played_drive;
  std::string played;
  std::string recording;
  {
    Platform platform(game_config(played_drive.path(), played));
    Session session(platform);
    session.record([&recording](std::string_view line) {
      recording.append(line);
      recording += '\n';
    });
    session.launch();
    session.advance_to(700);
    session.key(VM_KEY_EVENT_PRESSED, VM_KEY_OK);  // the menu
    session.advance_to(760);
    session.key(VM_KEY_EVENT_RELEASED, VM_KEY_OK);
    session.key(VM_KEY_EVENT_PRESSED, VM_KEY_RIGHT);
    session.advance_to(800);
    session.visible(false);  // RIGHT comes up first
    session.advance_to(900);
    session.visible(true);
    session.key(VM_KEY_EVENT_RELEASED, VM_KEY_RIGHT);  // already up: dropped
    session.pen(VM_PEN_EVENT_PRESSED, 120, 210);       // play with colours
    session.pen(VM_PEN_EVENT_RELEASED, 120, 210);
    session.advance_to(1300);
    session.pen(VM_PEN_EVENT_PRESSED, 60, 150);
    session.pen(VM_PEN_EVENT_MOVED, 100, 170);
    session.pen(VM_PEN_EVENT_MOVED, 100, 170);  // no move: dropped
    session.pen(VM_PEN_EVENT_MOVED, -50, 170);  // off the screen: clamped
    session.pen(VM_PEN_EVENT_RELEASED, -50, 170);
    session.advance_to(1600);
    session.visible(false);
  }
  EXPECT_NE(recording.find("key release RIGHT\nsys 6\n"), std::string::npos) << recording;
  EXPECT_NE(played.find("-> pen(3, 0, 170)"), std::string::npos) << "the trace shows the drag";

  // The wasm build gathers no globals: its runner takes a fresh load instead.
  if (!fresh_game_globals()) GTEST_SKIP() << "this build cannot start the game afresh";
  test::ScratchDir replay_drive;
  std::string replayed;
  Platform platform(game_config(replay_drive.path(), replayed));
  headless::Options options;
  std::vector<std::string> log_lines;
  headless::RunContext run{platform, options, {}, {}, log_lines};
  for (const auto& step : headless::compile_lines(headless::split_lines(recording, "recording")))
    step.action(run);
  EXPECT_EQ(replayed, played);
}

}  // namespace
}  // namespace vorbix::host
