// SPDX-License-Identifier: Apache-2.0
// The phone as the players show it: one row per phone key, saying its name
// in scenarios, its platform code, how the keypad draws it and where, its
// label, and the keyboard keys that press it (as SDL names them for the
// desktop player, as the browser's KeyboardEvent.code names them for the
// page, and by their scancodes for the board's keyboard port and their QEMU
// names for the board's tests). The keymaps, keypads, key names, help texts
// and the docs' key tables (`make docs`) are made from these rows, and a test
// checks the page's keypad against them: adding a key is one row.
//
// Letters have no row: a letter key of the keyboard is the phone key of its
// capital's code (key_for_character), with no button on the keypad; its
// scancode is in kLetterScancodes, its QEMU name is the small letter.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/vm.h"

namespace vorbix::host {

// How the desktop keypad paints the key's face.
enum class KeyFace { kLeftSoftKey, kRightSoftKey, kUp, kDown, kLeft, kRight, kOk, kDigit };

// Where the key sits on the desktop phone's body, in body units.
struct KeypadPlace {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// A key of a computer's keyboard, as each front end knows it.
struct KeyboardKey {
  std::string_view sdl;   // SDL_GetKeyFromName's name: "Return"
  std::string_view dom;   // KeyboardEvent.code: "Enter"
  std::string_view qemu;  // QEMU's name (a QMP qcode): "ret"
  // Its scancode in set 2, as the board's PL050 port receives it; 0xE0xx
  // for a key sent after the E0 prefix: 0x5A (keypad Enter 0xE05A).
  uint16_t scancode;
  std::string_view shown;  // what help texts and docs call it: "Enter"
};

struct PhoneKey {
  std::string_view name;   // in scenarios and recordings: "OK"
  int32_t code;            // VM_KEY_OK
  std::string_view title;  // in help texts: "OK"
  std::string_view label;  // printed on the page's key ("" for a soft key: the game's
                           // screen gives its label)
  KeyFace face;
  KeypadPlace place;
  std::array<KeyboardKey, 3> keyboard;  // unused entries are empty
};

// The soft keys sit under the screen's corners, the arrows around OK on the
// left, the digits in the phone's usual 1-2-3 grid on the right.
inline constexpr PhoneKey kPhoneKeys[] = {
    {"UP",
     VM_KEY_UP,
     "up",
     "▲",
     KeyFace::kUp,
     {47, 373, 34, 28},
     {{{"Up", "ArrowUp", "up", 0xE075, "Up arrow"}}}},
    {"DOWN",
     VM_KEY_DOWN,
     "down",
     "▼",
     KeyFace::kDown,
     {47, 439, 34, 28},
     {{{"Down", "ArrowDown", "down", 0xE072, "Down arrow"}}}},
    {"LEFT",
     VM_KEY_LEFT,
     "left",
     "◀",
     KeyFace::kLeft,
     {15, 403, 30, 34},
     {{{"Left", "ArrowLeft", "left", 0xE06B, "Left arrow"}}}},
    {"RIGHT",
     VM_KEY_RIGHT,
     "right",
     "▶",
     KeyFace::kRight,
     {83, 403, 30, 34},
     {{{"Right", "ArrowRight", "right", 0xE074, "Right arrow"}}}},
    {"OK",
     VM_KEY_OK,
     "OK",
     "OK",
     KeyFace::kOk,
     {47, 403, 34, 34},
     {{{"Return", "Enter", "ret", 0x5A, "Enter"},
       {"Keypad Enter", "NumpadEnter", "kp_enter", 0xE05A, "keypad Enter"},
       {"Space", "Space", "spc", 0x29, "Space"}}}},
    {"LSK",
     VM_KEY_LEFT_SOFTKEY,
     "left soft key",
     "",
     KeyFace::kLeftSoftKey,
     {14, 350, 62, 18},
     {{{"F1", "F1", "f1", 0x05, "F1"}, {"Left Ctrl", "ControlLeft", "ctrl", 0x14, "Left Ctrl"}}}},
    {"RSK",
     VM_KEY_RIGHT_SOFTKEY,
     "right soft key",
     "",
     KeyFace::kRightSoftKey,
     {192, 350, 62, 18},
     {{{"F2", "F2", "f2", 0x06, "F2"},
       {"Escape", "Escape", "esc", 0x76, "Escape"},
       {"Backspace", "Backspace", "backspace", 0x66, "Backspace"}}}},
    {"1",
     '1',
     "1",
     "1",
     KeyFace::kDigit,
     {138, 374, 34, 20},
     {{{"1", "Digit1", "1", 0x16, "1"}, {"Keypad 1", "Numpad1", "kp_1", 0x69, "keypad 1"}}}},
    {"2",
     '2',
     "2",
     "2",
     KeyFace::kDigit,
     {178, 374, 34, 20},
     {{{"2", "Digit2", "2", 0x1E, "2"}, {"Keypad 2", "Numpad2", "kp_2", 0x72, "keypad 2"}}}},
    {"3",
     '3',
     "3",
     "3",
     KeyFace::kDigit,
     {218, 374, 34, 20},
     {{{"3", "Digit3", "3", 0x26, "3"}, {"Keypad 3", "Numpad3", "kp_3", 0x7A, "keypad 3"}}}},
    {"4",
     '4',
     "4",
     "4",
     KeyFace::kDigit,
     {138, 398, 34, 20},
     {{{"4", "Digit4", "4", 0x25, "4"}, {"Keypad 4", "Numpad4", "kp_4", 0x6B, "keypad 4"}}}},
    {"5",
     '5',
     "5",
     "5",
     KeyFace::kDigit,
     {178, 398, 34, 20},
     {{{"5", "Digit5", "5", 0x2E, "5"}, {"Keypad 5", "Numpad5", "kp_5", 0x73, "keypad 5"}}}},
    {"6",
     '6',
     "6",
     "6",
     KeyFace::kDigit,
     {218, 398, 34, 20},
     {{{"6", "Digit6", "6", 0x36, "6"}, {"Keypad 6", "Numpad6", "kp_6", 0x74, "keypad 6"}}}},
    {"7",
     '7',
     "7",
     "7",
     KeyFace::kDigit,
     {138, 422, 34, 20},
     {{{"7", "Digit7", "7", 0x3D, "7"}, {"Keypad 7", "Numpad7", "kp_7", 0x6C, "keypad 7"}}}},
    {"8",
     '8',
     "8",
     "8",
     KeyFace::kDigit,
     {178, 422, 34, 20},
     {{{"8", "Digit8", "8", 0x3E, "8"}, {"Keypad 8", "Numpad8", "kp_8", 0x75, "keypad 8"}}}},
    {"9",
     '9',
     "9",
     "9",
     KeyFace::kDigit,
     {218, 422, 34, 20},
     {{{"9", "Digit9", "9", 0x46, "9"}, {"Keypad 9", "Numpad9", "kp_9", 0x7D, "keypad 9"}}}},
    {"0",
     '0',
     "0",
     "0",
     KeyFace::kDigit,
     {178, 446, 34, 20},
     {{{"0", "Digit0", "0", 0x45, "0"}, {"Keypad 0", "Numpad0", "kp_0", 0x70, "keypad 0"}}}},
};

// The set 2 scancodes of the letter keys A to Z, in that order.
inline constexpr uint8_t kLetterScancodes[26] = {
    0x1C, 0x32, 0x21, 0x23, 0x24, 0x2B, 0x34, 0x33, 0x43, 0x3B, 0x42, 0x4B, 0x3A,
    0x31, 0x44, 0x4D, 0x15, 0x2D, 0x1B, 0x2C, 0x3C, 0x2A, 0x1D, 0x22, 0x35, 0x1A};
inline constexpr uint16_t kScancodeExtended = 0xE000;

// The row of the phone key with this code, or null.
const PhoneKey* phone_key(int32_t code);

// The phone key a browser key press stands for: a row's KeyboardEvent.code,
// else the typed character `key` when it is a digit or a letter.
std::optional<int32_t> key_for_dom(std::string_view code, std::string_view key);

// A digit's row: its key is the character it types, as a letter's is.
bool is_typed(const PhoneKey& key);

// "Enter, keypad Enter or Space": the keyboard keys of a row, for help texts.
std::string keyboard_keys_text(const PhoneKey& key);

}  // namespace vorbix::host
