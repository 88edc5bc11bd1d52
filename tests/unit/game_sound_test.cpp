// The resource provider hands the platform the tune as id 55 and nothing
// for any other id.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/vorbix.h"
#include "app/vorbix_sound.h"
#include "platform/vm.h"
#include "tests/unit/game_harness.h"

namespace {

TEST(TuneProvider, AnswersOnlyForTheTunesId) {
  vorbix::test::GameHarness game(vorbix::test::GameHarness::fresh_directory());
  int32_t size = -1;
  EXPECT_EQ(vorbix_res_provider(TUNE_RES_ID, &size), nullptr) << "no tune before start-up";
  EXPECT_EQ(size, 0);

  game.platform().launch();
  game.platform().key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);
  // Launch and one OK release are enough to have the tune in place. The ASSERT matters because a
  // null tune_res would let the next comparison pass with no tune.
  ASSERT_NE(app_cntrl.tune_res, nullptr);
  EXPECT_EQ(vorbix_res_provider(TUNE_RES_ID, &size), app_cntrl.tune_res);
  EXPECT_EQ(size, app_cntrl.tune_res_size);
  EXPECT_GT(size, 0);
  for (int32_t other : {0, 54, 56, -55}) {
    // Reset each round, so the 0 below must have been written by this call and not left by the one
    // before.
    size = -1;
    EXPECT_EQ(vorbix_res_provider(other, &size), nullptr) << other;
    EXPECT_EQ(size, 0) << other;
  }
  EXPECT_EQ(vorbix_res_provider(TUNE_RES_ID, nullptr), app_cntrl.tune_res);
}

}  // namespace
