/*
 * Produces random input for the game, one scenario line per call of next(). It first deals with a
 * pending size fault, a hidden application and the menu's exit item, then draws a kind of event by
 * weight and lets key(), pen() or fault() fill in the details. The draws share one seeded engine
 * and some depend on the game's current state, so adding, removing or reordering a draw changes
 * what a seed plays.
 */
#include "tools/soak/random_play.h"

#include <limits>

#include "app/vorbix.h"

namespace vorbix::soak {

namespace {

const char* const kKeys[] = {"UP",  "DOWN", "LEFT", "RIGHT", "OK", "LSK",
                             "RSK", "5",    "F",    "G",     "0",  "99"};
const char* const kKeyEvents[] = {"press", "release"};
const char* const kPenEvents[] = {"press", "release", "move"};
const char* const kFileOperations[] = {"open", "read", "write"};
constexpr int kExitItem = 3;

}  // namespace

std::string RandomPlay::key() {
  // pick() includes both bounds, hence the - 1.
  std::string code = kKeys[pick(0, std::size(kKeys) - 1)];
  // The ways out of the game are rare, so a stream keeps playing.
  if (app_cntrl.screen == SCREEN_MAIN_MENU && code == "RSK" && !chance(2)) code = "UP";
  // One event in ten is a bare number from 0 to 5 instead of a name.
  const std::string event =
      chance(10) ? std::to_string(pick(0, 5)) : std::string(kKeyEvents[pick(0, 1)]);
  return "key " + event + " " + code;
}

std::string RandomPlay::pen() {
  // The range reaches past the named events on purpose of variety: -1 and 6 can come up as well.
  const std::string event =
      chance(5) ? std::to_string(pick(-1, 6)) : std::string(kPenEvents[pick(0, 2)]);
  int64_t x = pick(-10, 250);
  int64_t y = pick(-10, 350);
  if (chance(10)) {
    x = pick(-5000, 5000);
    y = pick(-5000, 5000);
  }
  if (chance(0.5)) {
    // Near the int32 limits, where a difference overflows.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The offsets point inward, so the sums stay within int32: x is one of the four highest or
    // four lowest values. y draws its side separately, so the two can sit at opposite limits.
    x = chance(50) ? kMax - pick(0, 3) : kMin + pick(0, 3);
    y = chance(50) ? kMax - pick(0, 3) : kMin + pick(0, 3);
  }
  return "pen " + event + " " + std::to_string(x) + " " + std::to_string(y);
}

std::string RandomPlay::fault() {
  // Eight equally likely cases; the last two send a count of 0 instead of arming a new failure.
  switch (pick(0, 7)) {
    case 0:
      return "fail-alloc " + std::to_string(chance(80) ? pick(1, 3) : pick(1, 60));
    case 1:
      // Starts the countdown that next() uses to cancel this fault. Arming again before it runs
      // out restarts it.
      size_fault_left_ = pick(1, 20);
      return "fail-alloc-over " + std::to_string(pick(0, 200'000));
    case 2:
      return "fail-timer " + std::to_string(pick(1, 2));
    case 3:
      return "fail-file " + std::string(kFileOperations[pick(0, 2)]) + " " +
             std::to_string(pick(1, 2));
    case 4:
      return "fail-layer " + std::to_string(pick(1, 2));
    case 5:
      return "fail-tune " + std::to_string(pick(1, 2));
    case 6:
      return "fail-timer 0";
    default:
      return "fail-alloc 0";
  }
}

std::string RandomPlay::next(bool hidden) {
  // Counts calls, this one included: a countdown of 3 lets two more events through and the third
  // becomes the cancelling line. It comes first so that no other choice can delay it.
  if (size_fault_left_ > 0 && --size_fault_left_ == 0) return "fail-alloc 0";
  if (hidden && chance(40)) return "sys 1";
  if (app_cntrl.screen == SCREEN_MAIN_MENU && app_cntrl.main_menu_state.focus == kExitItem &&
      !chance(5)) {
    return "key release LEFT";  // off the exit item
  }
  // Weights in thousandths: 440 keys, 380 pen events, 100 waits, 25 hide-or-show messages, 2
  // arbitrary messages and the remaining 53 faults.
  const int kind = pick(0, 999);
  if (kind < 440) return key();
  if (kind < 820) return pen();
  if (kind < 920) return "wait " + std::to_string(pick(0, 2500));
  if (kind < 945) return hidden ? "sys 1" : "sys 6";
  if (kind < 947) {
    int message = pick(-2, 9);  // 5 quits: seldom
    // 5 is one of 12 values and is kept one time in 20, so it comes about once in 120,000 draws of
    // `kind`.
    if (message == 5 && !chance(5)) message = 4;
    return "sys " + std::to_string(message);
  }
  return fault();
}

}  // namespace vorbix::soak
