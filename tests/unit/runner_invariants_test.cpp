// SPDX-License-Identifier: Apache-2.0
// The invariants the soak checks after every event: each one, broken on
// purpose in a running game, is named; a game that plays keeps them all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/vorbix.h"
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

  GameHarness game_;
  Options options_;
  std::vector<std::string> log_;
  RunContext run_{game_.platform(), options_, {}, {}, log_};
};

TEST_F(RunnerInvariants, PlayKeepsThemAndEachBreakIsNamed) {
  ASSERT_EQ(app_cntrl.screen, SCREEN_MAIN_MENU);
  EXPECT_EQ(broken(), "");
  // Learn ABC and back: the word name it keeps is no leak.
  game_.platform().key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);
  game_.platform().key_event(VM_KEY_EVENT_RELEASED, VM_KEY_RIGHT_SOFTKEY);
  EXPECT_EQ(broken(), "");

  struct Break {
    const char* what;
    std::function<void()> make;
    const char* named;
    std::function<void()> undo;
  };
  int32_t timer = -1;
  int32_t canvas = -1;
  void* leaked = nullptr;
  const auto nothing = [] {};
  const Break breaks[] = {
      {"unknown screen", [] { app_cntrl.screen = 7; }, "screen 7 is no screen", nothing},
      {"layer while hidden", [&] { run_.hidden = true; }, "1 layers while hidden",
       [&] { run_.hidden = false; }},
      {"timer on the menu", [&] { timer = vm_create_timer(1000, [](int32_t) {}); },
       "1 timers on screen 0", [&] { vm_delete_timer(timer); }},
      {"cloud without timer",
       [] {
         app_cntrl.screen = SCREEN_FIND_WORDS;
         app_cntrl.input_enabled = 0;
       },
       "the feedback cloud shows with no timer to end it", nothing},
      {"canvas kept",
       [&] { canvas = vm_graphic_load_image(app_cntrl.back_img.res, app_cntrl.back_img.size); },
       "3 canvases between events", [&] { vm_graphic_release_canvas(canvas); }},
      {"leak on the menu", [&] { leaked = vm_malloc(77); }, "77 bytes vm_malloc",
       [&] { vm_free(leaked); }},
  };
  for (const Break& b : breaks) {
    SCOPED_TRACE(b.what);
    const auto saved = app_cntrl;
    b.make();
    EXPECT_NE(broken().find(b.named), std::string::npos) << broken();
    app_cntrl = saved;
    b.undo();
    EXPECT_EQ(broken(), "");
  }
}

}  // namespace
}  // namespace vorbix::headless
