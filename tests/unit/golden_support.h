// Goldens in unit tests: the same check the scenario runner's `golden`
// command makes, against tests/unit/golden. A failure leaves NAME.actual.png
// and NAME.diff.png in the test's temporary directory; VORBIX_UPDATE_GOLDENS=1
// rewrites the golden instead.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string_view>

#include "host/golden/golden.h"

namespace vorbix::test {

inline ::testing::AssertionResult matches_golden(std::string_view name,
                                                 std::span<const uint16_t> pixels, int width,
                                                 int height) {
  const golden::Places places{std::filesystem::path(VORBIX_SOURCE_DIR) / "tests/unit/golden",
                              ::testing::TempDir(), golden::update_requested()};
  const auto why = golden::check(places, name, {pixels, width, height});
  if (!why) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "golden " << name << ": " << *why;
}

}  // namespace vorbix::test
