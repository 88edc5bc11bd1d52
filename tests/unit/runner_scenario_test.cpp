// SPDX-License-Identifier: Apache-2.0
// Reading scenarios: comments, line numbers, and every kind of bad line
// refused with its file:line before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "host/headless/options.h"
#include "host/headless/scenario.h"
#include "host/platform/read_file.h"

namespace vorbix::headless {
namespace {

TEST(RunnerScenario, SplitsCommandsAndDropsComments) {
  const auto lines = split_lines(
      "# a heading\n"
      "\n"
      "start   # launch\r\n"
      "  key press OK\n"
      "expect word_name \"A#B\"  # the # inside quotes stays\n"
      "expect-log res#null\n",
      "s.scn");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].name, "start");
  EXPECT_TRUE(lines[0].words.empty());
  EXPECT_EQ(lines[0].where.str(), "s.scn:3");
  EXPECT_EQ(lines[1].words, (std::vector<std::string>{"press", "OK"}));
  EXPECT_EQ(lines[1].where.line, 4);
  EXPECT_EQ(lines[2].rest, "word_name \"A#B\"");
  EXPECT_EQ(lines[3].rest, "res#null");  // a # inside a word is text
}

TEST(RunnerScenario, GoodLinesCompile) {
  const auto steps = compile_lines(split_lines(
      "start\nsys 6\nsys 1\nkey press UP\nkey release 7\nkey 3 Z\nkey release -12\n"
      "pen move 0 319\npen 9 -1 -1\ntap 10 20\nwait 0\nwait 1000\nfail-alloc 1\n"
      "shot welcome-1.a\ngolden welcome\ndump\nexpect screen 10\nexpect find_slots [1, 2, 3, 4]\n"
      "expect word_name null\nexpect-pixel 239 319 0xFFFF\nexpect-log quiblex.jpg res null\n",
      "good.scn"));
  EXPECT_EQ(steps.size(), 21u);
  EXPECT_EQ(steps.back().where.line, 21);
}

TEST(RunnerScenario, BadLinesNameTheirPlaceAndReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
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
  EXPECT_THROW(compile_scenario("/nonexistent/x.scn"), BadScenario);
}

// The commands table of docs/scenarios.md and vorbix-run --help say what the
// command rows say: each row's usage (each form of it, split at " | ") is a
// row of the table, and the table has no command the runner lacks.
TEST(RunnerScenario, TheDocsAndTheHelpListEveryCommandsUsage) {
  const std::string doc =
      host::read_text_file(std::filesystem::path(VORBIX_SOURCE_DIR) / "docs" / "scenarios.md");
  const std::size_t start = doc.find("## Commands");
  std::istringstream in(doc.substr(start, doc.find("\n## ", start) - start));
  std::set<std::string> documented;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| `", 0) != 0) continue;
    std::string usage = line.substr(3, line.find("` |") - 3);
    for (std::size_t at; (at = usage.find("\\|")) != std::string::npos;) usage.replace(at, 2, "|");
    documented.insert(usage);
  }
  std::set<std::string> forms;
  for (const Command& command : commands()) {
    EXPECT_NE(usage().find("  " + std::string(command.usage) + "\n"), std::string::npos)
        << command.usage;
    std::string_view rest = command.usage;
    for (std::size_t bar; (bar = rest.find(" | ")) != std::string_view::npos;
         rest.remove_prefix(bar + 3)) {
      forms.emplace(rest.substr(0, bar));
    }
    forms.emplace(rest);
  }
  EXPECT_EQ(documented, forms);
}

}  // namespace
}  // namespace vorbix::headless
