// SPDX-License-Identifier: Apache-2.0
// Key and event names: what a recording writes, the scenario reader reads.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "host/kit/key_names.h"

namespace vorbix::host {
namespace {

TEST(HostKeyNames, EveryKeyNameReadsBackAsItsCode) {
  const int32_t named[] = {VM_KEY_UP, VM_KEY_DOWN,         VM_KEY_LEFT,         VM_KEY_RIGHT,
                           VM_KEY_OK, VM_KEY_LEFT_SOFTKEY, VM_KEY_RIGHT_SOFTKEY};
  for (const int32_t code : named) EXPECT_EQ(key_code(key_name(code)), code) << code;
  for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(key_code(key_name(c)), c);
  for (char c = 'A'; c <= 'Z'; ++c) EXPECT_EQ(key_code(key_name(c)), c);
  EXPECT_EQ(key_name(VM_KEY_LEFT_SOFTKEY), "LSK");
  EXPECT_EQ(key_name('7'), "7");
  // Unnamed codes are written as numbers, which the reader takes as numbers.
  EXPECT_EQ(key_name(-99), "-99");
  EXPECT_EQ(key_name('a'), "97");
  for (const char* word : {"-99", "a", "up", "OKAY", "AB", ""}) {
    EXPECT_FALSE(key_code(word)) << word;
  }
  // The list an unknown key's message offers: every named key once, apart by
  // blanks, and not the digits, which the message tells as a group.
  std::istringstream list(key_name_list());
  std::multiset<std::string> words{std::istream_iterator<std::string>(list), {}};
  for (const char* name : {"UP", "DOWN", "LEFT", "RIGHT", "OK", "LSK", "RSK"}) {
    EXPECT_EQ(words.count(name), 1u) << name;
  }
  for (char digit = '0'; digit <= '9'; ++digit) EXPECT_EQ(words.count({digit}), 0u) << digit;
}

TEST(HostKeyNames, EventNamesBothWays) {
  EXPECT_EQ(named_code(kKeyEventNames, "press"), VM_KEY_EVENT_PRESSED);
  EXPECT_EQ(named_code(kKeyEventNames, "release"), VM_KEY_EVENT_RELEASED);
  EXPECT_EQ(named_code(kPenEventNames, "move"), VM_PEN_EVENT_MOVED);
  // Each table has its own words: "move" belongs to the pen.
  EXPECT_FALSE(named_code(kKeyEventNames, "move"));
  EXPECT_EQ(code_name(kPenEventNames, VM_PEN_EVENT_RELEASED), "release");
  // A code the table lacks is written as its number.
  EXPECT_EQ(code_name(kKeyEventNames, 9), "9");
}

TEST(HostKeyNames, TypedCharactersAreDigitAndLetterKeys) {
  EXPECT_EQ(key_for_character('5'), '5');
  EXPECT_EQ(key_for_character('q'), 'Q');
  EXPECT_EQ(key_for_character('Q'), 'Q');
  // Space, signs, an accented letter and NUL have no key.
  for (const char32_t c : {U' ', U'-', U'@', U'é', U'\0'}) EXPECT_FALSE(key_for_character(c));
}

}  // namespace
}  // namespace vorbix::host
