// SPDX-License-Identifier: Apache-2.0
// A recording's header: it replays the session with every option that shaped
// it, and every line of it stays a comment whatever the paths hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/kit/recording_header.h"
#include "host/kit/session_options.h"

namespace vorbix::host {
namespace {

// The option table is a template over the struct it fills; this one has only the session part.
struct Fields {
  SessionOptions session;
};

// Fields starts with its defaults, so an option that is not in args keeps its default.
SessionOptions parsed(const std::vector<std::string>& args) {
  Fields fields;
  parse_command_line<Fields>(kSessionOptions<Fields>, args, fields, nullptr);
  return fields.session;
}

TEST(KitRecordingHeader, ReplayWordsGiveTheSameSession) {
  const SessionOptions session =
      parsed({"--package", "/p/v.pkg", "--drive", "/d", "--system-drive", "e", "--time",
              "2024-02-29 23:59:58", "--heap", "4096", "--without", "a.gif", "--without", "b.gif"});
  const std::vector<std::string> words = replay_words<Fields>(kSessionOptions<Fields>, {session});
  // The words are not a copy of the arguments: --drive is left out, the drive letter e comes back
  // as E, and each --without value gets its own pair.
  EXPECT_EQ(words, (std::vector<std::string>{"--package", "/p/v.pkg", "--system-drive", "E",
                                             "--time", "2024-02-29 23:59:58", "--heap", "4096",
                                             "--without", "a.gif", "--without", "b.gif"}));
  const SessionOptions again = parsed(words);
  const Config was = session_config(session, {});
  const Config is = session_config(again, {});
  EXPECT_EQ(is.package, was.package);
  EXPECT_EQ(is.system_drive, was.system_drive);
  EXPECT_EQ(is.start_time, was.start_time);
  EXPECT_EQ(is.heap_limit, was.heap_limit);
  EXPECT_EQ(is.without, was.without);
  // Defaults replay as nothing: the runner's own defaults are the same.
  EXPECT_TRUE(replay_words<Fields>(kSessionOptions<Fields>, {parsed({})}).empty());
}

TEST(KitRecordingHeader, EveryLineStaysACommentAndQuotesReadBack) {
  // Written raw, the newlines in the package path would put "fail-alloc 1" on a line of its own,
  // outside the comment.
  const std::vector<std::string> command = {
      "vorbix-run", "--package",    "/tmp/a\nfail-alloc 1\n/b.pkg", "--time", "2026-01-01 00:00:00",
      "it's.scn",   "tab\there\x7f"};
  const std::string header = recording_header("A session\nof two lines\r", command);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < header.size();) {
    const std::size_t end = header.find('\n', start);
    lines.push_back(header.substr(start, end - start));
    start = end + 1;
  }
  // Two lines come from the title, split at its newline, and one is the replay command; the
  // newlines inside the path add none.
  ASSERT_EQ(lines.size(), 3u) << header;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.rfind("# ", 0), 0u) << line;
    // As unsigned char, a byte above 0x7f is not negative, so it passes the lower bound.
    for (const unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << line;
  }
  EXPECT_EQ(lines[1], "# of two lines\\r");
  // Plain words stay bare, a word with a space or a quote goes in single quotes with ' written as
  // '\'', and a word with control characters goes in $'...' with escapes.
  EXPECT_EQ(lines[2],
            "# Replay it with: vorbix-run --package $'/tmp/a\\nfail-alloc 1\\n/b.pkg' --time "
            "'2026-01-01 00:00:00' 'it'\\''s.scn' $'tab\\there\\x7f'");
}

}  // namespace
}  // namespace vorbix::host
