// SPDX-License-Identifier: Apache-2.0
// The built package, read back through the host's own loader and decoders:
// every resource the game fetches is there, decodes, and has the size the
// game lays its screens out for; the font tables hold what the text panel
// relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "host/platform/package.h"
#include "host/platform/platform.h"
#include "host/platform/platform_pieces.h"
#include "host/platform/resources.h"
#include "host/platform/smf.h"
#include "platform/vm.h"
#include "tests/unit/host_test_support.h"

namespace {

using vorbix::host::Platform;

// No entry point is set, because these tests never launch the game; they only call the vm_
// functions on its package. The heap limit is 4 MiB.
vorbix::host::Config package_config() {
  vorbix::host::Config config;
  config.package = VORBIX_DEFAULT_PACKAGE;
  config.heap_limit = 4 << 20;
  return config;
}

class PackageContents : public ::testing::Test {
 protected:
  PackageContents() : platform_(package_config()) {}

  // The resource's bytes, through vm_load_resource.
  std::vector<uint8_t> load(const std::string& name) {
    // The bytes are copied out and the loaded block is freed at once, so callers own a plain
    // vector. A failed load comes back as an empty vector.
    int32_t size = 0;
    uint8_t* bytes = vm_load_resource(name.c_str(), &size);
    if (!bytes) return {};
    std::vector<uint8_t> copy(bytes, bytes + size);
    vm_free(bytes);
    return copy;
  }

  Platform platform_;
};

struct Picture {
  std::string name;
  int width;
  int height;
  bool transparent;  // a GIF that must let the screen show through its corners
  // Rows that leave this out expect a still picture; the loader's row asks for 12 frames.
  int frames = 1;
};

// 21 named pictures and two for each letter make 73. The font strips' width of 862 is also where
// the font table must place its last cell.
std::vector<Picture> fetched_pictures() {
  std::vector<Picture> list = {
      {"quiblex.jpg", 240, 320, false},
      {"background.jpg", 240, 320, false},
      {"loader.gif", 100, 100, true, 12},
      {"back.jpg", 49, 49, false},
      {"back_s.jpg", 49, 49, false},
      {"arrow.jpg", 28, 39, false},
      {"arrow_1.jpg", 28, 39, false},
      {"sound_on.jpg", 49, 49, false},
      {"sound_off.jpg", 49, 49, false},
      {"right.gif", 127, 69, true},
      {"wrong.gif", 127, 69, true},
      {"learn_abc.jpg", 109, 82, false},
      {"learn_abc_s.jpg", 109, 82, false},
      {"find_words.jpg", 109, 82, false},
      {"find_words_s.jpg", 109, 82, false},
      {"play_with_colors.jpg", 155, 82, false},
      {"play_with_colors_s.jpg", 155, 82, false},
      {"exit.jpg", 49, 49, false},
      {"exit_s.jpg", 49, 49, false},
      {"english_font_16.gif", 862, 16, true},
      {"english_font_16_white.gif", 862, 16, true},
  };
  for (char c = 'a'; c <= 'z'; ++c) {
    list.push_back({std::string(1, c) + ".gif", 51, 51, true});
    list.push_back({std::string(1, c) + "_word.gif", 75, 75, true});
  }
  return list;
}

// Starts at 2 to pass the start-of-image marker. Of C0 to CF, the markers C4, C8 and CC are not
// frame headers, so they are stepped over; the first real frame header decides. Data that ends
// early or loses step with the FF bytes gives false.
bool is_baseline_jpeg(const std::vector<uint8_t>& b) {
  // Walk the markers up to the frame header: SOF0 is baseline.
  for (std::size_t i = 2; i + 4 <= b.size() && b[i] == 0xFF;) {
    const uint8_t marker = b[i + 1];
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      return marker == 0xC0;
    }
    // The big-endian segment length counts its own two bytes but not the marker's two. A segment
    // at 2 with length bytes 00 10 (16) puts the next marker at 2 + 2 + 16 = 20.
    i += 2 + (b[i + 2] << 8 | b[i + 3]);
  }
  return false;
}

TEST_F(PackageContents, EveryFetchedPictureDecodesAtItsSize) {
  for (const auto& pic : fetched_pictures()) {
    SCOPED_TRACE(pic.name);
    auto bytes = load(pic.name);
    ASSERT_FALSE(bytes.empty());
    const auto size = static_cast<int32_t>(bytes.size());
    vm_graphic_img_info info{};
    // The size is checked twice, here from the encoded bytes and below on the decoded canvas.
    ASSERT_EQ(vm_graphic_get_img_property_ex(bytes.data(), size, &info), 0);
    EXPECT_EQ(info.width, pic.width);
    EXPECT_EQ(info.height, pic.height);
    if (pic.name.ends_with(".jpg")) {
      EXPECT_TRUE(is_baseline_jpeg(bytes));
    }

    const int32_t canvas = vm_graphic_load_image(bytes.data(), size);
    ASSERT_GE(canvas, 0);
    const vm_graphic_imgprop* prop = vm_graphic_get_img_property(canvas, 1);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->width, pic.width);
    EXPECT_EQ(prop->height, pic.height);
    EXPECT_EQ(prop->frame_count, pic.frames);
    const auto* pixels = reinterpret_cast<const uint16_t*>(vm_graphic_get_canvas_buffer(canvas));
    ASSERT_NE(pixels, nullptr);
    if (pic.transparent) {
      ASSERT_NE(prop->transparent_colour, -1);
      const auto key = static_cast<uint16_t>(prop->transparent_colour);
      int shown = 0;
      // Counts the pixels that differ from the transparent colour, so a picture that decodes to
      // nothing visible fails.
      for (int i = 0; i < pic.width * pic.height; ++i) shown += pixels[i] != key;
      EXPECT_GT(shown, 0);
      // A font strip's first glyph cell starts at column 0, so ink in its corner is allowed.
      if (!pic.name.starts_with("english_font")) {
        EXPECT_EQ(pixels[0], key) << "the top-left corner should be see-through";
      }
    }
    EXPECT_EQ(vm_graphic_release_canvas(canvas), 0);
  }
}

TEST_F(PackageContents, TheTuneIsASmallStandardMidiFileEndingOnABar) {
  const auto tune = load("countdown.mid");
  ASSERT_GE(tune.size(), 14u);
  EXPECT_LT(tune.size(), 1024u);
  const auto info = vorbix::host::parse_smf(tune);
  // Bytes 12 and 13 end the 14-byte MIDI header, high byte first. Zero must be ruled out before
  // the remainder below divides by it.
  const int division = tune[12] << 8 | tune[13];  // ticks per quarter note
  ASSERT_GT(division, 0);
  EXPECT_GT(info.length_ticks, 0u);
  // A 4/4 bar is four quarter notes: at 96 ticks each, the length would have to be a multiple of
  // 384.
  EXPECT_EQ(info.length_ticks % (4 * division), 0u) << "a 4/4 tune should loop on a bar line";
  EXPECT_GT(info.duration_ms, 10000u);
}

// The three run in step: glyph i is chars[i], widths[i] columns wide, and starts at offsets[i],
// the sum of the widths before it.
struct WidthTable {
  std::string chars;
  std::vector<int> widths;
  std::vector<int> offsets;
};

// The ".dat" format, read independently of the game's parser.
WidthTable parse_table(const std::vector<uint8_t>& bytes) {
  WidthTable t;
  const std::string text(bytes.begin(), bytes.end());
  const auto first_end = text.find("\r\n");
  EXPECT_NE(first_end, std::string::npos);
  t.chars = text.substr(0, first_end);
  // The second line, between the first two CR LF pairs, has one width code for each glyph.
  const std::string codes =
      text.substr(first_end + 2, text.find("\r\n", first_end + 2) - first_end - 2);
  EXPECT_TRUE(text.ends_with("\r\n"));
  EXPECT_EQ(text.find('\n'), first_end + 1) << "line ends must be CR LF";
  int x = 0;
  for (char c : codes) {
    EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) << c;
    t.offsets.push_back(x);
    // One character holds a width up to 35: '3' is 3, and 'H' is 7 + 10 = 17. Digits sort before
    // letters, so one comparison tells them apart.
    t.widths.push_back(c <= '9' ? c - '0' : c - 'A' + 10);
    x += t.widths.back();
  }
  return t;
}

// '!' and the 92 characters from '#' to '~' come first, then '"', the optional box and the space:
// 96 with the box, 95 without. The box is listed as a second '0', at index 94.
std::string strip_order(bool with_box) {
  std::string s = "!";
  for (char c = '#'; c <= '~'; ++c) s += c;
  s += '"';
  if (with_box) s += '0';
  return s + ' ';
}

// Every cell of the strip holds ink, and ends in a blank column: the
// table's widths cut the strip exactly between its glyphs.
void expect_cells_match(const std::vector<uint8_t>& strip, const WidthTable& t, int cells) {
  auto bytes = strip;
  const int32_t canvas = vm_graphic_load_image(bytes.data(), static_cast<int32_t>(bytes.size()));
  ASSERT_GE(canvas, 0);
  const vm_graphic_imgprop* prop = vm_graphic_get_img_property(canvas, 1);
  const auto* px = reinterpret_cast<const uint16_t*>(vm_graphic_get_canvas_buffer(canvas));
  const auto key = static_cast<uint16_t>(prop->transparent_colour);
  const int w = prop->width, h = prop->height;
  auto column_inked = [&](int x) {
    for (int y = 0; y < h; ++y) {
      if (px[y * w + x] != key) return true;
    }
    return false;
  };
  // Callers pass one cell fewer than the table has, leaving out the space. Its offset equals the
  // strip's width, so reading it would run into the next pixel row.
  for (int i = 0; i < cells; ++i) {
    SCOPED_TRACE(std::string("glyph ") + std::to_string(i) + " '" + t.chars[i] + "'");
    bool ink = false;
    for (int x = t.offsets[i]; x < t.offsets[i] + t.widths[i]; ++x) ink |= column_inked(x);
    EXPECT_TRUE(ink);
    // A width that is off by a column shifts the cells after it too, so ink is likely to turn up
    // in a column that should be blank.
    EXPECT_FALSE(column_inked(t.offsets[i] + t.widths[i] - 1));
  }
  vm_graphic_release_canvas(canvas);
}

TEST_F(PackageContents, TheFontTableHoldsWhatTheTextPanelRelies) {
  const WidthTable t = parse_table(load("english_font_16.dat"));
  ASSERT_EQ(t.chars, strip_order(true));
  ASSERT_EQ(t.widths.size(), 96u);
  EXPECT_EQ(t.chars.find('0'), 14u);  // the digit is found before the box
  // find() returns the first match, so '0' gives the digit's width; the box has to be read by its
  // index, 94.
  auto width = [&](char c) { return t.widths[t.chars.find(c)]; };
  EXPECT_EQ(width('.'), 3);
  EXPECT_EQ(width('|'), 3);
  EXPECT_EQ(width('%'), 17);
  EXPECT_EQ(width('W'), 17);
  EXPECT_EQ(width('A'), 12);
  EXPECT_EQ(width('i'), 5);
  EXPECT_EQ(t.widths[94], 6);  // the box
  EXPECT_EQ(width(' '), 5);
  EXPECT_EQ(*std::min_element(t.widths.begin(), t.widths.end()), 3);
  EXPECT_EQ(*std::max_element(t.widths.begin(), t.widths.end()), 17);
  EXPECT_EQ(t.offsets[95], 862);  // the space's cell lies right of the strip
  EXPECT_EQ(t.offsets[95] + t.widths[95], 867);
  // Both colours of the strip are cut by the same table, so a glyph has to be equally wide in
  // each.
  expect_cells_match(load("english_font_16.gif"), t, 95);
  expect_cells_match(load("english_font_16_white.gif"), t, 95);
}

TEST_F(PackageContents, TheThirdStripMatchesItsOwnTable) {
  const WidthTable t = parse_table(load("english_font_17.dat"));
  ASSERT_EQ(t.chars, strip_order(false));
  ASSERT_EQ(t.widths.size(), 95u);
  EXPECT_EQ(t.offsets[94], 663);
  EXPECT_EQ(t.widths[94], 5);
  auto strip = load("english_font_17.gif");
  vm_graphic_img_info info{};
  // This strip is not in fetched_pictures(), so its size is checked here. With no box, the space
  // moves up to index 94 and 94 cells hold ink.
  ASSERT_EQ(vm_graphic_get_img_property_ex(strip.data(), static_cast<int32_t>(strip.size()), &info),
            0);
  EXPECT_EQ(info.width, 663);
  EXPECT_EQ(info.height, 17);
  expect_cells_match(strip, t, 94);
}

TEST_F(PackageContents, HoldsEightyFourResourcesInAtMost256KiB) {
  // An exact count: adding or dropping a resource means changing this number, while the file size
  // has only an upper limit of 262,144 bytes.
  EXPECT_EQ(pieces_of(platform_).resources.package().entries().size(), 84u);
  EXPECT_LE(std::filesystem::file_size(VORBIX_DEFAULT_PACKAGE), 256u * 1024u);
}

}  // namespace
