// SPDX-License-Identifier: Apache-2.0
// Long streams of random input, as an impatient child (or a sticky keypad)
// would give: every key and pen event in and out of the screen, hiding and
// showing, time passing, allocations and timers refused now and then. The
// game must keep its invariants after every event and hold no more memory
// at the end than its resources and one screen's working set.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "app/vorbix_probe.h"
#include "tests/unit/game_harness.h"

namespace {

using vorbix::test::GameHarness;

const int kEventsPerStream = 1500;
// What a screen may keep between events: the word name and a letter outline.
const std::size_t kWorkingSetBytes = 1024;

class RandomInput {
 public:
  explicit RandomInput(uint32_t seed) : engine_(seed) {}

  int32_t pick(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(engine_);
  }
  bool chance(int percent) { return pick(1, 100) <= percent; }

 private:
  std::mt19937 engine_;
};

const int32_t kKeys[] = {VM_KEY_UP,
                         VM_KEY_DOWN,
                         VM_KEY_LEFT,
                         VM_KEY_RIGHT,
                         VM_KEY_OK,
                         VM_KEY_LEFT_SOFTKEY,
                         VM_KEY_RIGHT_SOFTKEY,
                         '5',
                         'F',
                         'G',
                         0,
                         99};

bool is_known_screen(int32_t screen) {
  return screen == PROBE_SCREEN_MAIN_MENU || screen == PROBE_SCREEN_LEARN_ABC ||
         screen == PROBE_SCREEN_FIND_WORDS || screen == PROBE_SCREEN_PLAY_WITH_COLORS ||
         screen == PROBE_SCREEN_WELCOME;
}

GameProbe probe() {
  GameProbe game;
  vorbix_probe(&game);
  return game;
}

class GameEventStream : public ::testing::TestWithParam<uint32_t> {
 protected:
  GameEventStream() : input_(GetParam()) {}

  vorbix::host::Platform& platform() { return game_.platform(); }

  // One random event. Only the ways out of the game are held back, so the
  // stream keeps playing.
  void send_one() {
    auto& host = platform();
    const GameProbe game = probe();
    const bool on_menu = game.screen == PROBE_SCREEN_MAIN_MENU;
    if (on_menu && game.main_focus == PROBE_MENU_EXIT_ITEM) {
      host.key_event(VM_KEY_EVENT_RELEASED, VM_KEY_LEFT);  // off the exit item
      return;
    }
    const int32_t kind = input_.pick(0, 99);
    if (kind < 45) {
      int32_t key = kKeys[input_.pick(0, sizeof kKeys / sizeof kKeys[0] - 1)];
      const int32_t event = input_.chance(10) ? input_.pick(0, 5) : input_.pick(1, 2);
      if (on_menu && key == VM_KEY_RIGHT_SOFTKEY) key = VM_KEY_UP;
      host.key_event(event, key);
    } else if (kind < 85) {
      const int32_t event = input_.chance(5) ? input_.pick(-1, 6) : input_.pick(1, 3);
      const bool wild = input_.chance(10);
      const int32_t x = wild ? input_.pick(-5000, 5000) : input_.pick(-10, 250);
      const int32_t y = wild ? input_.pick(-5000, 5000) : input_.pick(-10, 350);
      host.pen_event(event, x, y);
    } else if (kind < 95) {
      host.advance(static_cast<uint64_t>(input_.pick(0, 2500)));
    } else if (kind < 98) {
      host.system_event(VM_SYSEVT_HIDDEN);
      if (input_.chance(50)) host.advance(static_cast<uint64_t>(input_.pick(0, 3000)));
      host.system_event(VM_SYSEVT_SHOWN);
    } else if (started_) {
      if (input_.chance(50)) {
        host.fail_allocation(input_.pick(1, 3));
      } else {
        host.refuse_timer(1);
      }
    }
  }

  void check_invariants(int step) {
    const auto stats = platform().stats();
    const GameProbe game = probe();
    SCOPED_TRACE("after event " + std::to_string(step));
    ASSERT_FALSE(platform().exited());
    ASSERT_TRUE(is_known_screen(game.screen)) << game.screen;
    ASSERT_EQ(stats.layers, 1);
    ASSERT_LE(stats.timers, 2);
    ASSERT_LE(stats.canvases, 2);  // the two font strips stay decoded
    ASSERT_GE(game.learn_abc_letter, 0);
    ASSERT_LT(game.learn_abc_letter, 26);
    ASSERT_GE(game.selected_colour, -1);
    ASSERT_LT(game.selected_colour, 6);
    if (game.screen == PROBE_SCREEN_FIND_WORDS && game.input_enabled == 0) {
      ASSERT_GE(game.status_timer, 0) << "feedback shown with no timer to end it";
    }
  }

  GameHarness game_;
  RandomInput input_;
  bool started_ = false;
};

TEST_P(GameEventStream, KeepsItsInvariantsAndLeaksNothing) {
  platform().launch();
  platform().key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);
  ASSERT_EQ(probe().screen, PROBE_SCREEN_MAIN_MENU);
  started_ = true;
  const std::size_t resources = platform().stats().heap_in_use;

  for (int step = 0; step < kEventsPerStream; ++step) {
    send_one();
    check_invariants(step);
    if (HasFatalFailure()) return;
  }

  platform().fail_allocation(0);
  platform().key_event(VM_KEY_EVENT_RELEASED, VM_KEY_RIGHT_SOFTKEY);
  platform().advance(2000);  // a pending feedback ends
  EXPECT_LE(platform().stats().heap_in_use, resources + kWorkingSetBytes);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameEventStream, ::testing::Values(1u, 2u, 3u, 20261220u));

}  // namespace
