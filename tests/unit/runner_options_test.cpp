// SPDX-License-Identifier: Apache-2.0
// vorbix-run's command line: defaults and every option's value checks.
#include <gtest/gtest.h>

#include "host/headless/errors.h"
#include "host/headless/options.h"

namespace vorbix::headless {
namespace {

// Runs argument lists through parse_options and looks at the Options, and at the host::Config that
// session_config builds from them. One test covers an almost bare command line and then one with
// every option set; the other expects BadScenario for each bad list.
Options parse(std::initializer_list<std::string> args) {
  const std::vector<std::string> list(args);
  return parse_options(list);
}

TEST(RunnerOptions, DefaultsAndEveryOption) {
  const Options plain = parse({"a.scn"});
  EXPECT_FALSE(plain.session.drive);
  const host::Config config = session_config(plain, "drive");
  EXPECT_EQ(config.package, VORBIX_DEFAULT_PACKAGE);
  // The second argument of session_config is the drive directory only when --drive is absent;
  // below, "unused" gives way to the given one.
  EXPECT_EQ(config.system_drive_dir, "drive");
  EXPECT_EQ(config.system_drive, 'C');
  EXPECT_EQ(config.start_time, (host::DateTime{2026, 1, 1, 0, 0, 0}));
  EXPECT_EQ(config.heap_limit, host::Config{}.heap_limit);
  EXPECT_EQ(plain.golden_dir,
            std::filesystem::path(VORBIX_SOURCE_DIR) / "tests" / "scenarios" / "golden");
  EXPECT_EQ(plain.update, golden::update_requested());  // VORBIX_UPDATE_GOLDENS=1
  EXPECT_FALSE(plain.player_rules);

  // --drive needs a directory that exists, hence the source directory. The lower-case e must come
  // out as 'E', the repeated --without must gather both names, and words that belong to no option
  // are scenarios in their order.
  const Options all = parse({"--package",      "p.pkg", "--drive",   VORBIX_SOURCE_DIR,
                             "--system-drive", "e",     "--time",    "2024-02-29 23:59:58",
                             "--heap",         "4096",  "--log",     "l.txt",
                             "--trace",        "t.txt", "--without", "a.gif",
                             "--without",      "b.gif", "--out",     "o",
                             "--golden-dir",   "g",     "--update",  "--player-rules",
                             "a.scn",          "b.scn"});
  const host::Config given = session_config(all, "unused");
  EXPECT_EQ(given.package, "p.pkg");
  EXPECT_EQ(given.system_drive_dir, std::filesystem::path(VORBIX_SOURCE_DIR));
  EXPECT_EQ(given.system_drive, 'E');
  EXPECT_EQ(given.start_time, (host::DateTime{2024, 2, 29, 23, 59, 58}));
  EXPECT_EQ(given.heap_limit, 4096u);
  EXPECT_EQ(given.without, (std::set<std::string>{"a.gif", "b.gif"}));
  EXPECT_EQ(all.session.log, std::filesystem::path("l.txt"));
  EXPECT_EQ(all.session.trace, std::filesystem::path("t.txt"));
  EXPECT_TRUE(all.player_rules);
  EXPECT_EQ(all.out, "o");
  EXPECT_EQ(all.golden_dir, "g");
  EXPECT_TRUE(all.update);
  EXPECT_EQ(all.scenarios, (std::vector<std::filesystem::path>{"a.scn", "b.scn"}));
}

TEST(RunnerOptions, BadOptionsAreRefusedWithTheirName) {
  // The empty list fails for want of a scenario, and a trailing --package for want of its value.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--bogus", "a.scn"},
      {"a.scn", "--package"},
      {"--drive", "/nonexistent/drive", "a.scn"},
      {"--system-drive", "CD", "a.scn"},
      {"--system-drive", "1", "a.scn"},
      {"--time", "2026-01-01", "a.scn"},
      {"--heap", "0", "a.scn"},
      {"--heap", "12k", "a.scn"},
      {"--heap", "-5", "a.scn"},
  };
  for (const auto& args : bad) {
    try {
      parse_options(args);
      ADD_FAILURE() << "accepted: " << (args.empty() ? "(nothing)" : args[0]);
    } catch (const BadScenario& e) {
      // Only a list that starts with an option can be checked for its name: the empty list has
      // none, and in the --package case args[0] is the scenario.
      if (!args.empty() && args[0].starts_with("--")) {
        EXPECT_NE(std::string(e.what()).find(args[0]), std::string::npos) << e.what();
      }
    }
  }
}

}  // namespace
}  // namespace vorbix::headless
