// SPDX-License-Identifier: Apache-2.0
// The invariants the soak checks after every event: each one, broken on
// purpose in a running game (through the platform, as a faulty one would),
// is named; a game that plays keeps them all. A state no event reaches is
// handed in as the game's probe.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/vorbix_probe.h"
#include "host/headless/invariants.h"
#include "host/headless/options.h"
#include "tests/unit/game_harness.h"

namespace vorbix::headless {
namespace {

using test::GameHarness;

class RunnerInvariants : public ::testing::Test {
 protected:
  RunnerInvariants() {
    game_.platform().launch();
    run_.started = true;
    game_.platform().key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);
    const auto stats = game_.platform().stats();
    run_.heap_mark = RunContext::HeapMark{stats.heap_in_use, stats.allocations};
  }
  std::string broken() { return broken_invariant(run_).value_or(""); }
  void release(int32_t key) { game_.platform().key_event(VM_KEY_EVENT_RELEASED, key); }

  GameHarness game_;
  Options options_;
  std::vector<std::string> log_;
  RunContext run_{game_.platform(), options_, {}, {}, log_};
};

GameProbe probe() {
  GameProbe game;
  vorbix_probe(&game);
  return game;
}

TEST_F(RunnerInvariants, PlayKeepsThemAndEachBreakIsNamed) {
  ASSERT_EQ(probe().screen, PROBE_SCREEN_MAIN_MENU);
  EXPECT_EQ(broken(), "");
  // Learn ABC and back: the word name it keeps is no leak.
  release(VM_KEY_OK);
  release(VM_KEY_RIGHT_SOFTKEY);
  EXPECT_EQ(broken(), "");

  struct Break {
    const char* what;
    std::function<void()> make;
    const char* named;
    std::function<void()> undo;
  };
  int32_t timer = -1;
  int32_t canvas = -1;
  uint8_t* picture = nullptr;
  void* leaked = nullptr;
  const Break breaks[] = {
      {"layer while hidden", [&] { run_.hidden = true; }, "1 layers while hidden",
       [&] { run_.hidden = false; }},
      {"timer on the menu", [&] { timer = vm_create_timer(1000, [](int32_t) {}); },
       "1 timers on screen 0", [&] { vm_delete_timer(timer); }},
      {"cloud without timer",
       [&] {
         release(VM_KEY_RIGHT);
         release(VM_KEY_OK);  // find the word
         release(VM_KEY_OK);  // an answer: its cloud shows until the timer ends it
         const GameProbe game = probe();
         ASSERT_EQ(game.input_enabled, 0);
         vm_delete_timer(game.status_timer);
       },
       "the feedback cloud shows with no timer to end it",
       [&] {
         // Shown again it asks a new question; then back to the menu.
         game_.platform().system_event(VM_SYSEVT_HIDDEN);
         game_.platform().system_event(VM_SYSEVT_SHOWN);
         release(VM_KEY_RIGHT_SOFTKEY);
       }},
      {"canvas kept",
       [&] {
         int32_t size = 0;
         picture = vm_load_resource("back.jpg", &size);
         canvas = vm_graphic_load_image(picture, size);
       },
       "3 canvases between events",
       [&] {
         vm_graphic_release_canvas(canvas);
         vm_free(picture);
       }},
      {"leak on the menu", [&] { leaked = vm_malloc(77); }, "77 bytes vm_malloc",
       [&] { vm_free(leaked); }},
  };
  for (const Break& b : breaks) {
    SCOPED_TRACE(b.what);
    b.make();
    EXPECT_NE(broken().find(b.named), std::string::npos) << broken();
    b.undo();
    EXPECT_EQ(broken(), "");
  }
}

// The game stores none but its five screens, so no event makes this.
TEST_F(RunnerInvariants, AnUnknownScreenIsNamed) {
  GameProbe game = probe();
  ASSERT_EQ(broken_invariant(run_, game), std::nullopt);
  game.screen = 7;
  EXPECT_EQ(broken_invariant(run_, game), "screen 7 is no screen");
}

}  // namespace
}  // namespace vorbix::headless
