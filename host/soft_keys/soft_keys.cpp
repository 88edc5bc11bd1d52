/*
 * Turns the game's current screen into an action for each soft key, and an action into its label
 * or spoken name. Actions index kNames directly, so enum and array must keep the same order and
 * length.
 */
#include "host/soft_keys/soft_keys.h"

#include "app/vorbix_probe.h"

namespace vorbix::soft_key {
namespace {

struct Names {
  const char* label;
  const char* spoken;
};

// By Action.
constexpr Names kNames[] = {
    {"", ""},         {"Start", "Start"},         {"Sound", "Sound on or off"},
    {"Back", "Back"}, {"Exit", "Leave the game"},
};

}  // namespace

SoftKeys current() {
  GameProbe game;
  vorbix_probe(&game);
  switch (game.screen) {
    case PROBE_SCREEN_WELCOME:
      return {Action::kStart, Action::kNothing};
    case PROBE_SCREEN_MAIN_MENU:
      return {Action::kSound, Action::kExit};
    case PROBE_SCREEN_LEARN_ABC:
    case PROBE_SCREEN_FIND_WORDS:
    case PROBE_SCREEN_PLAY_WITH_COLORS:
      return {Action::kNothing, Action::kBack};
    default:
      // A screen not listed gets kNothing on both keys, from the member defaults.
      return {};
  }
}

const char* label(Action action) {
  return kNames[static_cast<int>(action)].label;
}

const char* spoken_name(Action action) {
  return kNames[static_cast<int>(action)].spoken;
}

}  // namespace vorbix::soft_key
