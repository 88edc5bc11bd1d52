// SPDX-License-Identifier: Apache-2.0
// The JSON of state fields and expect values: canonical texts decide equality.
#include <gtest/gtest.h>

#include "host/headless/json.h"

namespace vorbix::headless {
namespace {

// Parses a text and writes its value back, so that two spellings of one value become the same
// string and a refused text becomes <invalid>. Both tests compare through this helper.
std::string canonical(std::string_view text) {
  const auto value = parse_json(text);
  return value ? to_json(*value) : "<invalid>";
}

TEST(RunnerJson, WritingsOfOneValueAgree) {
  const std::pair<const char*, const char*> cases[] = {
      {"10", "10"},
      {" -1 ", "-1"},
      {"1.0", "1"},
      {"1e3", "1000"},
      {"0.5", "0.5"},
      {"[1, 2,3 ]", "[1,2,3]"},
      {"[]", "[]"},
      {"[[0], null, true, false]", "[[0],null,true,false]"},
      {R"("APPLE")", R"("APPLE")"},
      {R"("a\"b\\c\/\n\u0041")", R"("a\"b\\c/\u000aA")"},
      {"4294967295", "4294967295"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(canonical(text), expected) << text;
  // Quotes survive the rewriting, so a number never equals a string of the same digits.
  EXPECT_NE(canonical("1"), canonical("\"1\""));
  EXPECT_NE(canonical("0"), canonical("null"));
}

TEST(RunnerJson, RefusesWhatIsNotJson) {
  for (const char* text :
       {"", "01", "1.", ".5", "+1", "-", "1 2", "[1,]", "[1", "nul", "'a'", "\"open",
        "\"tab\there\"", "\"\\x\"", "\"\\u12\"", "1e999", "{}", "NaN", "[1]]"}) {
    EXPECT_EQ(canonical(text), "<invalid>") << text;
  }
  // The brackets balance, so only the nesting depth of 100 can be the reason for refusal.
  std::string deep(100, '[');
  EXPECT_EQ(canonical(deep + std::string(100, ']')), "<invalid>");
}

}  // namespace
}  // namespace vorbix::headless
