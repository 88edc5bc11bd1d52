// SPDX-License-Identifier: Apache-2.0
// The device profile is the one list of the phone's keys: the names read
// back, and the page's keypad says what its rows say (the docs' key tables
// are made from them: docs_sections_test).
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "host/kit/device_profile.h"
#include "host/kit/key_names.h"
#include "host/platform/read_file.h"

namespace vorbix::host {
namespace {

std::string source_file(const char* relative) {
  return read_text_file(std::filesystem::path(VORBIX_SOURCE_DIR) / relative);
}

TEST(KitDeviceProfile, EveryKeyIsOneRowThatReadsBack) {
  std::set<int32_t> codes;
  // Each front end's name of a keyboard key, and its scancode, presses one
  // phone key; a keyboard key is known to every front end or to none.
  std::set<std::string_view> sdl, dom, qemu;
  std::set<uint16_t> scancodes(std::begin(kLetterScancodes), std::end(kLetterScancodes));
  ASSERT_EQ(scancodes.size(), std::size(kLetterScancodes));
  for (const PhoneKey& key : kPhoneKeys) {
    EXPECT_TRUE(codes.insert(key.code).second) << key.name;
    EXPECT_EQ(key_code(key.name), key.code) << key.name;
    EXPECT_EQ(key_name(key.code), key.name);
    for (const KeyboardKey& k : key.keyboard) {
      if (k.shown.empty()) {
        EXPECT_TRUE(k.sdl.empty() && k.dom.empty() && k.qemu.empty() && !k.scancode) << key.name;
        continue;
      }
      EXPECT_TRUE(!k.sdl.empty() && sdl.insert(k.sdl).second) << k.shown;
      EXPECT_TRUE(!k.dom.empty() && dom.insert(k.dom).second) << k.shown;
      EXPECT_TRUE(!k.qemu.empty() && qemu.insert(k.qemu).second) << k.shown;
      EXPECT_TRUE(k.scancode && scancodes.insert(k.scancode).second) << k.shown;
      EXPECT_EQ(key_for_dom(k.dom, ""), key.code) << k.dom;
    }
  }
  EXPECT_EQ(key_for_dom("KeyQ", "a"), 'A');  // the layout's letter, not the code's place
  EXPECT_FALSE(key_for_dom("ShiftLeft", "Shift"));
  EXPECT_EQ(keyboard_keys_text(*phone_key(VM_KEY_OK)), "Enter, keypad Enter or Space");
}

TEST(KitDeviceProfile, ThePagesKeypadIsTheProfiles) {
  const std::string page = source_file("host/web/page/index.html");
  const std::regex button(R"re(<button[^>]*data-key="([^"]*)"[^>]*>([^<]*)</button>)re");
  int buttons = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), button);
       it != std::sregex_iterator(); ++it, ++buttons) {
    const auto code = key_code((*it)[1].str());
    ASSERT_TRUE(code) << (*it)[1];
    EXPECT_EQ((*it)[2].str(), phone_key(*code)->label) << (*it)[1];
  }
  EXPECT_GT(buttons, 0);
}

}  // namespace
}  // namespace vorbix::host
