/*
 * Draws one scenario line per call to next from a seeded engine, after reading the game's current
 * screen and menu focus. Pending cancellations and special cases come first, then a weighted draw
 * picks a key, pen, wait, system or fault line. Every draw advances the one engine, so adding,
 * removing or reordering a draw changes the rest of the stream for a given seed.
 */
#include "tools/soak/random_play.h"

#include <limits>
#include <vector>

#include "app/vorbix_probe.h"
#include "host/kit/device_profile.h"
#include "host/kit/scenario_lines.h"
#include "platform/vm.h"

namespace vorbix::soak {

namespace {

// Every key of the phone, the two letters the welcome screen takes and a
// code no key has.
const std::vector<int32_t> kKeys = [] {
  std::vector<int32_t> keys;
  for (const host::PhoneKey& key : host::kPhoneKeys) keys.push_back(key.code);
  keys.insert(keys.end(), {'F', 'G', 99});
  return keys;
}();
constexpr int32_t kKeyEvents[] = {VM_KEY_EVENT_PRESSED, VM_KEY_EVENT_RELEASED};
constexpr int32_t kPenEvents[] = {VM_PEN_EVENT_PRESSED, VM_PEN_EVENT_RELEASED, VM_PEN_EVENT_MOVED};
const char* const kFileOperations[] = {"open", "read", "write"};

}  // namespace

std::string RandomPlay::key() {
  int32_t code = kKeys[pick(0, static_cast<int>(kKeys.size()) - 1)];
  // The ways out of the game are rare, so a stream keeps playing.
  GameProbe game;
  vorbix_probe(&game);
  if (game.screen == PROBE_SCREEN_MAIN_MENU && code == VM_KEY_RIGHT_SOFTKEY && !chance(2)) {
    code = VM_KEY_UP;
  }
  // One event code in ten is drawn from 0 to 5 instead of pressed or released.
  const int32_t event = chance(10) ? pick(0, 5) : kKeyEvents[pick(0, 1)];
  return host::key_line(event, code);
}

std::string RandomPlay::pen() {
  const int32_t event = chance(5) ? pick(-1, 6) : kPenEvents[pick(0, 2)];
  int32_t x = pick(-10, 250);
  int32_t y = pick(-10, 350);
  if (chance(10)) {
    x = pick(-5000, 5000);
    y = pick(-5000, 5000);
  }
  if (chance(0.5)) {
    // Near the int32 limits, where a difference overflows.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The offset always points inwards, so this arithmetic cannot itself overflow. Each axis picks
    // its end separately, so x and y may sit at opposite limits.
    x = chance(50) ? kMax - pick(0, 3) : kMin + pick(0, 3);
    y = chance(50) ? kMax - pick(0, 3) : kMin + pick(0, 3);
  }
  return host::pen_line(event, x, y);
}

std::string RandomPlay::fault() {
  switch (pick(0, 7)) {
    case 0:
      return "fail-alloc " + std::to_string(chance(80) ? pick(1, 3) : pick(1, 60));
    case 1:
      // Counts calls to next: with 3, two more events are played and the third call returns the
      // cancelling line. Drawing this case again while armed restarts the count.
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
  // Comes before every other choice, so the cancellation is neither delayed nor skipped.
  if (size_fault_left_ > 0 && --size_fault_left_ == 0) return "fail-alloc 0";
  if (hidden && chance(40)) return host::sys_line(VM_SYSEVT_SHOWN);
  GameProbe game;
  vorbix_probe(&game);
  if (game.screen == PROBE_SCREEN_MAIN_MENU && game.main_focus == PROBE_MENU_EXIT_ITEM &&
      !chance(5)) {
    return host::key_line(VM_KEY_EVENT_RELEASED, VM_KEY_LEFT);  // off the exit item
  }
  // Out of 1000: 440 keys, 380 pen events, 100 waits, 25 hide or show, 2 other system messages and
  // 53 faults.
  const int kind = pick(0, 999);
  if (kind < 440) return key();
  if (kind < 820) return pen();
  if (kind < 920) return host::wait_line(static_cast<uint64_t>(pick(0, 2500)));
  if (kind < 945) return host::sys_line(hidden ? VM_SYSEVT_SHOWN : VM_SYSEVT_HIDDEN);
  if (kind < 947) {
    int message = pick(-2, 9);  // 5 quits: seldom
    if (message == 5 && !chance(5)) message = 4;
    return host::sys_line(message);
  }
  return fault();
}

}  // namespace vorbix::soak
