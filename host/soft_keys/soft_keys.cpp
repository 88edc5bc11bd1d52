#include "host/soft_keys/soft_keys.h"

#include "app/vorbix.h"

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
  switch (app_cntrl.screen) {
    case SCREEN_WELCOME:
      return {Action::kStart, Action::kNothing};
    case SCREEN_MAIN_MENU:
      return {Action::kSound, Action::kExit};
    case SCREEN_LEARN_ABC:
    case SCREEN_FIND_WORDS:
    case SCREEN_PLAY_WITH_COLORS:
      return {Action::kNothing, Action::kBack};
    default:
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
