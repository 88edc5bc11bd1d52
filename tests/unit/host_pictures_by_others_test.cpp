// SPDX-License-Identifier: Apache-2.0
// Pictures made by others (the test pictures of giflib and libjpeg-turbo, and
// the GIFs and JPEGs of installed Debian packages, gathered by
// scripts/fetch-pictures), and the game's own: each one the host decodes
// equals the libraries' own decoding in every frame, pixel for pixel, and
// both refuse the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "host/platform/canvas.h"
#include "host/platform/heap.h"
#include "tests/unit/reference_decoder.h"

namespace {

namespace fs = std::filesystem;
namespace reference = vorbix::test::reference;

// Decodes each picture twice, with the host's Canvas and with the reference decoder, and compares
// the results. The first test walks the gathered folder, where a picture may be refused as long as
// both sides refuse it; the second walks the package's assets, where both must decode everything.
// Both get their files from pictures() and their bytes from read().
const fs::path kPictures = fs::path(VORBIX_SOURCE_DIR) / "build" / "pictures-by-others";

// Searches subfolders too and matches extensions in any letter case. The iterator throws if the
// folder does not exist, so a caller that can do without it has to check first.
std::vector<fs::path> pictures(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string extension = entry.path().extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (entry.is_regular_file() &&
        (extension == ".gif" || extension == ".jpg" || extension == ".jpeg")) {
      found.push_back(entry.path());
    }
  }
  // Directory iteration has no set order; sorting makes every run report its pictures in the same
  // one.
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<uint8_t> read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HostPicturesByOthers, EveryPictureDecodesAsTheLibrariesDecodeIt) {
  // Checked before the folder is walked; without this entry the test is skipped and does not fail.
  if (!fs::exists(kPictures / "complete")) {
    GTEST_SKIP() << "no pictures by others in " << kPictures.string()
                 << ": scripts/fetch-pictures gathers them";
  }
  int compared = 0, frames = 0;
  std::vector<std::string> refused;
  for (const fs::path& path : pictures(kPictures)) {
    SCOPED_TRACE(path.string());
    const std::vector<uint8_t> bytes = read(path);
    // The first three bytes pick the decoder, not the name, so a GIF named .jpg still goes to
    // decode_gif. The size test comes first to keep the comparison inside short files.
    const bool gif = bytes.size() >= 3 && std::equal(bytes.begin(), bytes.begin() + 3, "GIF");
    const std::optional<reference::Picture> want =
        gif ? reference::decode_gif(bytes) : reference::decode_jpeg(bytes);
    // A new heap for each picture, so what an earlier one used cannot make a later one fail.
    vorbix::host::Heap heap(vorbix::host::kMaxPictureBytes);
    const auto canvas = vorbix::host::Canvas::decode(heap, bytes);
    // Both results are dereferenced below, so a refusal by either side has to end this turn.
    // EXPECT lets the walk go on to the other pictures after a mismatch.
    if (!want || !canvas) {
      EXPECT_EQ(want.has_value(), canvas != nullptr)
          << (want ? "the host refuses" : "only the libraries refuse");
      refused.push_back(path.lexically_relative(kPictures).string());
      continue;
    }
    EXPECT_EQ(reference::difference(*canvas, *want), "");
    ++compared;
    frames += canvas->frame_count();
  }
  // Without this, a folder with no pictures, or with refused ones only, would pass without a
  // single comparison.
  EXPECT_GT(compared, 0);
  std::string refused_list;
  for (const auto& name : refused) refused_list += "\n  " + name;
  std::printf("compared %d pictures (%d frames); refused by both: %zu%s\n", compared, frames,
              refused.size(), refused_list.c_str());
}

// The package's pictures, which the goldens show only as the game draws them.
TEST(HostPicturesByOthers, EveryPictureOfThePackageDecodesAsTheLibrariesDecodeIt) {
  const std::vector<fs::path> package =
      pictures(fs::path(VORBIX_SOURCE_DIR) / "assets" / "package");
  ASSERT_FALSE(package.empty());
  for (const fs::path& path : package) {
    SCOPED_TRACE(path.filename().string());
    const std::vector<uint8_t> bytes = read(path);
    const bool gif = path.extension() == ".gif";
    const auto want = gif ? reference::decode_gif(bytes) : reference::decode_jpeg(bytes);
    vorbix::host::Heap heap(vorbix::host::kMaxPictureBytes);
    const auto canvas = vorbix::host::Canvas::decode(heap, bytes);
    // ASSERT because want and canvas are dereferenced next; the first picture refused ends the
    // test.
    ASSERT_TRUE(want.has_value());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(reference::difference(*canvas, *want), "");
  }
}

}  // namespace
