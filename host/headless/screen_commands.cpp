// Commands that look at the screen: shot, golden, expect-pixel.
#include <filesystem>
#include <span>

#include "host/core/graphics.h"
#include "host/core/png_file.h"
#include "host/headless/commands.h"
#include "host/headless/golden.h"

namespace vorbix::headless {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kScreenPixels = std::size_t{host::kScreenWidth} * host::kScreenHeight;

std::span<const uint16_t> screen_of(const RunContext& run) {
  return {run.platform.screen(), kScreenPixels};
}

// A picture name is one plain file name, so a scenario cannot write outside
// the output and golden directories.
std::string picture_name(const Line& line, std::string_view usage) {
  expect_words(line, 1, usage);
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
  const fs::path golden = run.options.golden_dir / (name + ".png");
  const auto actual = screen_of(run);
  if (run.options.update) {
    write_picture(run, golden, actual);
    return;
  }
  const fs::path actual_file = run.options.out / (name + ".actual.png");
  if (!fs::exists(golden)) {
    write_picture(run, actual_file, actual);
    run.fail("golden " + name + ": " + golden.string() + " is missing (wrote " +
             actual_file.string() + "; --update creates the golden)");
  }
  host::Rgb565Image expected;
  try {
    expected = host::read_png(golden);
  } catch (const std::exception& e) {
    run.fail("golden " + name + ": " + e.what());
  }
  if (expected.width != host::kScreenWidth || expected.height != host::kScreenHeight) {
    write_picture(run, actual_file, actual);
    run.fail("golden " + name + ": " + golden.string() + " is " + std::to_string(expected.width) +
             " x " + std::to_string(expected.height) + ", the screen 240 x 320");
  }
  const auto difference = compare_pixels(expected.pixels, actual, host::kScreenWidth);
  if (!difference) return;
  const fs::path diff_file = run.options.out / (name + ".diff.png");
  write_picture(run, actual_file, actual);
  write_picture(run, diff_file, diff_picture(expected.pixels, actual));
  run.fail("golden " + name + ": " + describe(*difference) + " (wrote " + actual_file.string() +
           " and " + diff_file.string() + ")");
}

}  // namespace

Action compile_shot(const Line& line) {
  const std::string name = picture_name(line, "shot NAME");
  return [name](RunContext& run) {
    write_picture(run, run.options.out / (name + ".png"), screen_of(run));
  };
}

Action compile_golden(const Line& line) {
  const std::string name = picture_name(line, "golden NAME");
  return [name](RunContext& run) { compare_golden(run, name); };
}

Action compile_expect_pixel(const Line& line) {
  expect_words(line, 3, "expect-pixel X Y 0xRRRR");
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

}  // namespace vorbix::headless
