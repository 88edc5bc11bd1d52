// SPDX-License-Identifier: Apache-2.0
// Reading scenarios: comments, line numbers, and every kind of bad line
// refused with its file:line before anything runs.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "host/headless/options.h"
#include "host/headless/scenario.h"

namespace vorbix::headless {
namespace {

// Tests the two stages of reading a scenario and the command table behind them. split_lines turns
// text into commands that remember their place, and compile_lines turns those into steps or throws
// BadScenario. The steps are only compiled here, never run.
TEST(RunnerScenario, SplitsCommandsAndDropsComments) {
  const auto lines = split_lines(
      "# a heading\n"
      "\n"
      "start   # launch\r\n"
      "  key press OK\n"
      "expect word_name \"A#B\"  # the # inside quotes stays\n"
      "expect-log res#null\n",
      "s.scn");
  // Of the six lines, the heading and the blank one drop out.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].name, "start");
  EXPECT_TRUE(lines[0].words.empty());
  // Dropped lines still count, so the place is that in the file.
  EXPECT_EQ(lines[0].where.str(), "s.scn:3");
  EXPECT_EQ(lines[1].words, (std::vector<std::string>{"press", "OK"}));
  EXPECT_EQ(lines[1].where.line, 4);
  // rest keeps the text after the command name with its quotes, while words holds it split at
  // spaces.
  EXPECT_EQ(lines[2].rest, "word_name \"A#B\"");
  EXPECT_EQ(lines[3].rest, "res#null");  // a # inside a word is text
}

TEST(RunnerScenario, GoodLinesCompile) {
  // Events and keys may be given by name or by number, negative ones included, and the edge values
  // 0, 239 and 319 are accepted.
  const auto steps = compile_lines(split_lines(
      "start\nsys 6\nsys 1\nkey press UP\nkey release 7\nkey 3 Z\nkey release -12\n"
      "pen move 0 319\npen 9 -1 -1\ntap 10 20\nwait 0\nwait 1000\nfail-alloc 1\n"
      "shot welcome-1.a\ngolden welcome\ndump\nexpect screen 10\nexpect find_slots [1, 2, 3, 4]\n"
      "expect word_name null\nexpect-pixel 239 319 0xFFFF\nexpect-log quiblex.jpg res null\n",
      "good.scn"));
  EXPECT_EQ(steps.size(), 21u);
  // One step for each line, tap included, so the last step's line number equals the count.
  EXPECT_EQ(steps.back().where.line, 21);
}

TEST(RunnerScenario, BadLinesNameTheirPlaceAndReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // Each reason is only a part of the expected message, so the wording around it may change
  // freely.
  const Case cases[] = {
      {"kee press OK", "unknown command 'kee'"},
      {"start now", "takes 0 arguments"},
      {"key press", "takes 2 arguments"},
      {"key press ENTER", "unknown key 'ENTER'"},
      {"key press a", "unknown key 'a'"},
      {"key push OK", "key event must be an integer"},
      {"key press 12x", "key code must be an integer"},
      {"pen press 10", "takes 3 arguments"},
      {"pen press 1.5 2", "x must be an integer"},
      {"tap 10 y", "y must be an integer"},
      {"sys", "takes 1 argument"},
      {"sys 99999999999", "system event must be"},
      {"wait -5", "milliseconds must be in"},
      {"fail-alloc -1", "allocation number must be in"},
      {"fail-alloc-over x", "bytes must be an integer"},
      {"fail-file seek 1", "unknown file operation 'seek'"},
      {"fail-layer", "'fail-layer' takes 1 argument"},
      {"shot ../escape", "not a plain name"},
      {"golden a/b", "not a plain name"},
      {"shot", "takes 1 argument"},
      {"expect screen", "takes a field and a value"},
      {"expect nothing 1", "unknown state field 'nothing'"},
      {"expect screen [1,", "not JSON"},
      {"expect screen 01", "not JSON"},
      {"expect-pixel 240 0 0x0000", "x must be in 0..239"},
      {"expect-pixel 0 0 0x10000", "colour must be in"},
      {"expect-log", "takes the text"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("start\n# comment\n") + c.line + "\n";
    try {
      compile_lines(split_lines(text, "bad.scn"));
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const BadScenario& e) {
      const std::string message = e.what();
      EXPECT_TRUE(message.starts_with("bad.scn:3: ")) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << c.line << " -> " << message;
    }
  }
}

TEST(RunnerScenario, UnreadableFileIsBad) {
  // Throws the same type as a bad line, so a caller needs only one handler for both.
  EXPECT_THROW(compile_scenario("/nonexistent/x.scn"), BadScenario);
}

// Each kind's rows are its own file's: two rows of one name, in two files,
// would leave the second unreachable; and --help lists each usage.
TEST(RunnerScenario, EveryCommandIsOneRow) {
  std::set<std::string_view> names;
  for (const Command& command : commands()) {
    // insert reports false in second when the name is already in the set.
    EXPECT_TRUE(names.insert(command.name).second) << command.name << " has two rows";
    EXPECT_EQ(command.usage.substr(0, command.name.size()), command.name);
    EXPECT_FALSE(command.does.empty()) << command.name;
    // Compares addresses: the lookup must return this very row, not an equal one.
    EXPECT_EQ(find_command(command.name), &command);
    // The leading spaces and the line end make the whole usage match, not just the start of a
    // longer one.
    EXPECT_NE(usage().find("  " + std::string(command.usage) + "\n"), std::string::npos)
        << command.usage;
  }
}

}  // namespace
}  // namespace vorbix::headless
