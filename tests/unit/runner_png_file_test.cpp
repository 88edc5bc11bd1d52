// SPDX-License-Identifier: Apache-2.0
// PNG files of RGB565 pictures: every 565 value survives a write and a read,
// the widening is bit replication, and bad files are refused by name.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/kit/png_file.h"
#include "host/kit/temporary_directory.h"
#include "host/platform/rgb565.h"

namespace vorbix::host {
namespace {

class PngFileTest : public ::testing::Test {
 protected:
  TemporaryDirectory scratch_{"vorbix_png_"};
  const std::filesystem::path& dir_ = scratch_.path();
};

TEST_F(PngFileTest, EveryRgb565ValueRoundTrips) {
  std::vector<uint16_t> all(256 * 256);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint16_t>(i);
  write_png(dir_ / "all.png", all, 256, 256);
  const Rgb565Image back = read_png(dir_ / "all.png");
  EXPECT_EQ(back.width, 256);
  EXPECT_EQ(back.height, 256);
  EXPECT_EQ(back.pixels, all);
}

TEST_F(PngFileTest, WidensByBitReplication) {
  struct Case {
    uint16_t pixel;
    uint8_t r, g, b;
  };
  const Case cases[] = {
      {0xFFFF, 255, 255, 255}, {0x0000, 0, 0, 0}, {0xF800, 255, 0, 0},     {0x07E0, 0, 255, 0},
      {0x001F, 0, 0, 255},     {0x0821, 8, 4, 8}, {0x8410, 132, 130, 132}, {0x7BEF, 123, 125, 123},
  };
  for (const Case& c : cases) {
    uint8_t rgb[3];
    rgb565_to_rgb888(c.pixel, rgb);
    EXPECT_EQ(rgb[0], c.r) << std::hex << c.pixel;
    EXPECT_EQ(rgb[1], c.g) << std::hex << c.pixel;
    EXPECT_EQ(rgb[2], c.b) << std::hex << c.pixel;
    EXPECT_EQ(rgb888_to_rgb565(c.r, c.g, c.b), c.pixel);
  }
}

TEST_F(PngFileTest, RefusesMissingTruncatedAndMismatchedFiles) {
  EXPECT_THROW(read_png(dir_ / "missing.png"), std::runtime_error);

  const std::vector<uint16_t> pixels(240 * 320, 0x1234);
  write_png(dir_ / "whole.png", pixels, 240, 320);
  const auto size = std::filesystem::file_size(dir_ / "whole.png");
  std::filesystem::copy_file(dir_ / "whole.png", dir_ / "cut.png");
  std::filesystem::resize_file(dir_ / "cut.png", size / 2);
  try {
    read_png(dir_ / "cut.png");
    ADD_FAILURE() << "a truncated PNG was read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cut.png"), std::string::npos) << e.what();
  }

  EXPECT_THROW(write_png(dir_ / "short.png", pixels, 240, 321), std::runtime_error);
  EXPECT_THROW(write_png(dir_ / "no_dir" / "x.png", pixels, 240, 320), std::runtime_error);
}

// A real PNG whose header claims another size (its checksum made good):
// the rows it holds are too few, but libpng reads them into the buffer.
void claim_size(const std::filesystem::path& file, uint32_t width, uint32_t height) {
  std::vector<uint8_t> b;
  {
    std::ifstream in(file, std::ios::binary);
    b.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto put32 = [&b](std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  };
  put32(16, width);  // IHDR: length, type, then width and height
  put32(20, height);
  put32(29, static_cast<uint32_t>(crc32(0, b.data() + 12, 17)));  // over type and data
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST_F(PngFileTest, RefusesSizesBeyondTheLimitBeforeReadingARow) {
  // 30000 x 30000 is 2.7 GB of rows; 65536 x 21846 x 3 bytes wraps to
  // 128 KiB in 32 bits.
  const std::vector<uint16_t> pixels(256 * 256, 0x1234);
  for (const auto& [width, height] :
       {std::pair{30000u, 30000u}, {65536u, 21846u}, {8193u, 8193u}}) {
    write_png(dir_ / "huge.png", pixels, 256, 256);
    claim_size(dir_ / "huge.png", width, height);
    try {
      read_png(dir_ / "huge.png");
      ADD_FAILURE() << width << " x " << height << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
  }
  write_png(dir_ / "tall.png", pixels, 256, 256);
  claim_size(dir_ / "tall.png", 256, 128);  // a size within the limit still reads
  EXPECT_EQ(read_png(dir_ / "tall.png").height, 128);
}

}  // namespace
}  // namespace vorbix::host
