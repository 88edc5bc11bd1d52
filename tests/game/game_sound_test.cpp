// SPDX-License-Identifier: Apache-2.0
// The resource provider hands the platform the tune as id 55 and nothing
// for any other id; every start of the tune but the first is preceded by a
// stop that names the handle of the start before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/vorbix.h"
#include "app/vorbix_sound.h"
#include "platform/vm.h"
#include "tests/unit/game_harness.h"

namespace {

TEST(TuneProvider, AnswersOnlyForTheTunesId) {
  vorbix::test::GameHarness game;
  int32_t size = -1;
  EXPECT_EQ(vorbix_res_provider(TUNE_RES_ID, &size), nullptr) << "no tune before start-up";
  EXPECT_EQ(size, 0);

  game.platform().launch();
  game.platform().key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);
  ASSERT_NE(app_cntrl.tune_res, nullptr);
  EXPECT_EQ(vorbix_res_provider(TUNE_RES_ID, &size), app_cntrl.tune_res);
  EXPECT_EQ(size, app_cntrl.tune_res_size);
  EXPECT_GT(size, 0);
  for (int32_t other : {0, 54, 56, -55}) {
    size = -1;
    EXPECT_EQ(vorbix_res_provider(other, &size), nullptr) << other;
    EXPECT_EQ(size, 0) << other;
  }
  EXPECT_EQ(vorbix_res_provider(TUNE_RES_ID, nullptr), app_cntrl.tune_res);
}

// The tune's platform calls in order: "play H" or "stop H", H the handle
// (the last number of the trace line).
std::vector<std::string> tune_calls(const std::vector<std::string>& trace) {
  std::vector<std::string> calls;
  for (const auto& line : trace) {
    const bool play = line.rfind("vm_midi_play(", 0) == 0;
    if (!play && line.rfind("vm_midi_stop(", 0) != 0) continue;
    const std::size_t digits = line.find_last_of("-0123456789");
    std::size_t start = line.find_last_not_of("-0123456789", digits);
    start = start == std::string::npos ? 0 : start + 1;
    calls.push_back((play ? "play " : "stop ") + line.substr(start, digits - start + 1));
  }
  return calls;
}

TEST(Tune, EveryStartButTheFirstStopsTheLastStartsHandle) {
  vorbix::test::GameHarness game(/*keep_trace=*/true);
  auto& platform = game.platform();
  const auto key = [&](int32_t code) {
    platform.key_event(VM_KEY_EVENT_PRESSED, code);
    platform.key_event(VM_KEY_EVENT_RELEASED, code);
  };
  const auto tap = [&](int32_t x, int32_t y) {
    platform.pen_event(VM_PEN_EVENT_PRESSED, x, y);
    platform.pen_event(VM_PEN_EVENT_RELEASED, x, y);
  };
  platform.launch();
  key(VM_KEY_OK);            // the menu starts the tune
  key(VM_KEY_LEFT_SOFTKEY);  // off
  key(VM_KEY_LEFT_SOFTKEY);  // on again
  tap(30, 290);              // off by pen
  tap(30, 290);              // on by pen
  platform.system_event(VM_SYSEVT_HIDDEN);
  platform.system_event(VM_SYSEVT_SHOWN);  // the menu again
  key(VM_KEY_OK);                          // learn the alphabet
  platform.system_event(VM_SYSEVT_HIDDEN);
  platform.system_event(VM_SYSEVT_SHOWN);  // shown again there
  key(VM_KEY_RIGHT_SOFTKEY);               // back on the menu
  platform.advance(600000);                // the tune ends and restarts

  const std::vector<std::string> calls = tune_calls(game.trace());
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0].rfind("play ", 0), 0u) << "nothing is stopped before the first start";
  std::string last_handle = calls[0].substr(5);
  int starts = 1;
  int stops = 0;
  for (std::size_t i = 1; i < calls.size(); ++i) {
    const std::string& call = calls[i];
    if (call.rfind("stop ", 0) == 0) {
      ++stops;
      EXPECT_EQ(call.substr(5), last_handle) << "call " << i;
      continue;
    }
    ++starts;
    EXPECT_EQ(calls[i - 1].rfind("stop ", 0), 0u) << "start " << i << " without a stop before it";
    last_handle = call.substr(5);
  }
  // The menu, both switches back on, the menu after the show, the show on
  // learn ABC, the menu after it, and the restarts when the tune ended.
  EXPECT_GE(starts, 7);
  // Two switches off, and one before every start but the first.
  EXPECT_EQ(stops, 2 + starts - 1);
}

}  // namespace
