// SPDX-License-Identifier: Apache-2.0
// Commands that look at the screen: shot, golden, expect-pixel.
#include <filesystem>
#include <optional>
#include <span>

#include "host/golden/golden.h"
#include "host/headless/commands.h"
#include "host/kit/png_file.h"
#include "host/platform/graphics.h"

namespace vorbix::headless {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kScreenPixels = std::size_t{host::kScreenWidth} * host::kScreenHeight;

std::span<const uint16_t> screen_of(const RunContext& run) {
  return {run.platform.screen(), kScreenPixels};
}

// A picture name is one plain file name, so a scenario cannot write outside
// the output and golden directories.
std::string picture_name(const Line& line) {
  expect_words(line, 1);
  const std::string& name = line.words[0];
  bool plain = name[0] != '.';
  for (const char c : name) {
    plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.');
  }
  if (!plain) bad_line(line, "'" + name + "' is not a plain name (letters, digits, _ - .)");
  return name;
}

// Writes a picture; a failure to write is a problem of the --out or
// --golden-dir option, not of the game.
void write_picture(const RunContext& run, const fs::path& file, std::span<const uint16_t> pixels) {
  try {
    fs::create_directories(file.parent_path());
    host::write_png(file, pixels, host::kScreenWidth, host::kScreenHeight);
  } catch (const std::exception& e) {
    throw BadScenario(run.where.str() + ": " + e.what());
  }
}

void compare_golden(RunContext& run, const std::string& name) {
  const golden::Places places{run.options.golden_dir, run.options.out, run.options.update};
  std::optional<std::string> why;
  try {
    why = golden::check(places, name, {screen_of(run), host::kScreenWidth, host::kScreenHeight});
  } catch (const std::exception& e) {
    // A picture that cannot be written is a fault of --out or --golden-dir.
    throw BadScenario(run.where.str() + ": " + e.what());
  }
  if (why) run.fail("golden " + name + ": " + *why);
}

Action compile_shot(const Line& line) {
  const std::string name = picture_name(line);
  return [name](RunContext& run) {
    write_picture(run, run.options.out / (name + ".png"), screen_of(run));
  };
}

Action compile_golden(const Line& line) {
  const std::string name = picture_name(line);
  return [name](RunContext& run) { compare_golden(run, name); };
}

Action compile_expect_pixel(const Line& line) {
  expect_words(line, 3);
  const auto x = static_cast<int>(int_word(line, 0, "x", 0, host::kScreenWidth - 1));
  const auto y = static_cast<int>(int_word(line, 1, "y", 0, host::kScreenHeight - 1));
  const auto colour = static_cast<uint16_t>(int_word(line, 2, "colour", 0, 0xFFFF));
  return [x, y, colour](RunContext& run) {
    const uint16_t actual = screen_of(run)[static_cast<std::size_t>(y) * host::kScreenWidth + x];
    if (actual == colour) return;
    char why[96];
    std::snprintf(why, sizeof why, "expect-pixel %d %d: expected 0x%04X, got 0x%04X", x, y, colour,
                  actual);
    run.fail(why);
  };
}

// This file's command rows (Command in commands.h).
constexpr Command kCommands[] = {
    {"shot", "shot NAME", "writes the screen to `OUT/NAME.png`", compile_shot},
    {"golden", "golden NAME", "compares the screen with `GOLDEN_DIR/NAME.png`, exactly",
     compile_golden},
    {"expect-pixel", "expect-pixel X Y 0xRRRR",
     "fails unless the screen pixel at X, Y is that RGB565 value", compile_expect_pixel},
};

}  // namespace

std::span<const Command> screen_commands() {
  return kCommands;
}

}  // namespace vorbix::headless
