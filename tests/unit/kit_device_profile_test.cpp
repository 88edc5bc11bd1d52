// SPDX-License-Identifier: Apache-2.0
// The device profile is the one list of the phone's keys: the names read
// back, and the page's keypad and the docs' key tables say what its rows say.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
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

// The keyboard column of the row about `title` in every key table of `doc`.
std::map<std::string, std::string> keyboard_cells(const std::string& doc) {
  std::map<std::string, std::string> cells;
  std::istringstream lines(doc);
  const std::regex row(R"(^\| ([^|(]*?) (?:\([^|]*\) )?\| ([^|]*) \|)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, row)) cells[match[1]] = match[2];
  }
  return cells;
}

TEST(KitDeviceProfile, TheDocsKeyTablesAreTheProfiles) {
  for (const char* doc : {"README.md", "docs/desktop.md"}) {
    const auto cells = keyboard_cells(source_file(doc));
    for (const PhoneKey& key : kPhoneKeys) {
      // Arrows and digits are told as groups ("arrow keys", "0–9").
      if (key.face != KeyFace::kOk && key.face != KeyFace::kLeftSoftKey &&
          key.face != KeyFace::kRightSoftKey) {
        continue;
      }
      std::string expected;
      for (const KeyboardKey& k : key.keyboard) {
        if (k.shown.empty()) continue;
        expected += (expected.empty() ? "" : ", ") + std::string(k.shown);
      }
      const auto found = cells.find(std::string(key.title));
      ASSERT_NE(found, cells.end()) << doc << " has no row for " << key.title;
      EXPECT_EQ(found->second, expected) << doc << ": " << key.title;
    }
  }
}

}  // namespace
}  // namespace vorbix::host
