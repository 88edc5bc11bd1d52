// SPDX-License-Identifier: Apache-2.0
// Command lines made from one option table: parsing, refusals and the help.
#include <gtest/gtest.h>

#include "host/kit/option_table.h"

namespace vorbix::host {
namespace {

// Where the option setters below put their values; the initial values are what a command line
// without options yields.
struct Fields {
  int count = 0;
  bool quiet = false;
  DateTime time;
  std::vector<std::string> operands;
};

// Each row gives the name, the word for its value (null for a flag that takes none), the help
// text, a setter and, if there is one, a short form. The help lists the options in this order.
const Option<Fields> kOptions[] = {
    {"--count", "N", "how many, 1 to 9",
     [](Fields& f, const std::string& v) { f.count = static_cast<int>(int_value(v, 1, 9)); }},
    {"--quiet", nullptr,
     "say nothing at all, not even the `warnings` that [the rules](rules.md#quiet) call "
     "-unsilenceable-: for a script",
     [](Fields& f, const std::string&) { f.quiet = true; }, "-q"},
    {"--time", kDateTimeLayout, "the clock",
     [](Fields& f, const std::string& v) { f.time = date_time_value(v); }},
};

Fields parse(std::vector<std::string> args, bool operands = true) {
  // Given a function pointer type so that the conditional below can choose between it and nullptr,
  // which a bare lambda would not allow. A null collector makes any operand an error.
  void (*collect)(Fields&, const std::string&) = [](Fields& f, const std::string& w) {
    f.operands.push_back(w);
  };
  Fields fields;
  parse_command_line<Fields>(kOptions, args, fields, operands ? collect : nullptr);
  return fields;
}

TEST(HostOptionTable, SetsFieldsAndCollectsOperandsInOrder) {
  // Operands stand before and between the options, and "-q" must set the same field as "--quiet".
  const Fields f = parse({"a", "--count", "3", "-q", "b", "--time", "2030-06-15 08:30:05"});
  EXPECT_EQ(f.count, 3);
  EXPECT_TRUE(f.quiet);
  EXPECT_EQ(f.time, (DateTime{2030, 6, 15, 8, 30, 5}));
  EXPECT_EQ(f.operands, (std::vector<std::string>{"a", "b"}));
}

TEST(HostOptionTable, RefusalsNameTheWordAndWhy) {
  struct Case {
    std::vector<std::string> args;
    bool operands;
    const char* message;
  };
  // Each case is just over an edge: 10 is one past the range, "2x" starts with a good number, and
  // February 30 has the right shape but is no real date.
  const Case cases[] = {
      {{"--bogus"}, true, "--bogus: unknown option (see --help)"},
      {{"--count"}, true, "--count: needs a value (see --help)"},
      {{"--count", "10"}, true, "--count: must be a whole number from 1 to 9, got '10'"},
      {{"--count", "2x"}, true, "--count: must be a whole number from 1 to 9, got '2x'"},
      {{"--time", "2026-02-30 00:00:00"},
       true,
       "--time: must be a real date and time \"YYYY-MM-DD HH:MM:SS\" from 1970 to 9999, got "
       "'2026-02-30 00:00:00'"},
      {{"file"}, false, "'file': takes no operands (see --help)"},
  };
  for (const auto& c : cases) {
    try {
      parse(c.args, c.operands);
      // Reached only if parsing did not throw, which is itself the failure.
      ADD_FAILURE() << "accepted " << c.args[0];
    } catch (const OptionError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(HostOptionTable, HelpShowsThePlainWordsWrappedWithEachDefault) {
  // Wrapped at 80 columns, a word starting with '-' kept on the line before,
  // so a continuation never reads as an option of its own.
  const host::OptionDefault defaults[] = {{"--time", "`now`"}};
  // Markdown in the table is reduced to plain words: backticks go, and a link keeps its text
  // without its target. An option too wide for the left column has its help start on the next
  // line.
  EXPECT_EQ(option_help<Fields>(
                with_defaults<Fields>({std::begin(kOptions), std::end(kOptions)}, defaults)),
            "  --count N    how many, 1 to 9\n"
            "  --quiet, -q  say nothing at all, not even the warnings that the rules\n"
            "               call -unsilenceable-: for a script\n"
            "  --time \"YYYY-MM-DD HH:MM:SS\"\n"
            "               the clock (default: now)\n");
  // A default for an option that the table lacks is a programming error, so a renamed option
  // cannot silently lose its default.
  const host::OptionDefault stale[] = {{"--clock", "now"}};
  EXPECT_THROW(with_defaults<Fields>({std::begin(kOptions), std::end(kOptions)}, stale),
               std::logic_error);
}

}  // namespace
}  // namespace vorbix::host
