// SPDX-License-Identifier: Apache-2.0
// What the phone's soft keys do on the screen the game shows now, and what
// a player calls them: the one table every player's keypad labels its soft
// keys from (the desktop paints the game's pictures for them, the browser
// writes the words).
//
// The one place a player reads the game's state: the keypad follows the
// game's screen, which the platform never sees.
#pragma once

namespace vorbix::soft_key {

enum class Action { kNothing, kStart, kSound, kBack, kExit };

struct SoftKeys {
  Action left = Action::kNothing;
  Action right = Action::kNothing;
  bool operator==(const SoftKeys&) const = default;
};

SoftKeys current();

// The word on the key ("Sound"), empty for kNothing.
const char* label(Action action);
// What a screen reader says for it ("Sound on or off"), empty for kNothing.
const char* spoken_name(Action action);

}  // namespace vorbix::soft_key
