// SPDX-License-Identifier: Apache-2.0
// What the text panel control's tests share: a platform (with the built
// package or none), its log, one full-screen layer, and synthetic width tables.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/platform.h"
#include "platform/vm.h"
#include "textcontrol/mre_textcontrol.h"

class TextControlTest : public ::testing::Test {
 protected:
  void start(bool with_package, std::set<std::string> without = {}) {
    vorbix::host::Config config;
    if (with_package) config.package = VORBIX_DEFAULT_PACKAGE;
    config.without = std::move(without);
    config.log = [this](std::string_view line) { log_.emplace_back(line); };
    config.trace = [this](std::string_view line) { trace_.emplace_back(line); };
    platform_ = std::make_unique<vorbix::host::Platform>(config);
    layer_ = vm_graphic_create_layer(0, 0, 240, 320, -1);
    ASSERT_GE(layer_, 0);
    buffer_ = vm_graphic_get_layer_buffer(layer_);
    ASSERT_NE(buffer_, nullptr);
  }

  // Starts with the package and both fonts loaded.
  void start_with_fonts() {
    start(true);
    ASSERT_EQ(mre_textcontrol_first_time_init(), 0);
  }

  // Gives `font` the parsed width table `bytes`, as if fetched from the package.
  static void install_width_table(int32_t font, std::string_view bytes) {
    auto* res = static_cast<FontRes*>(vm_calloc(sizeof(FontRes)));
    ASSERT_NE(res, nullptr);
    res->bytes = static_cast<uint8_t*>(vm_malloc(static_cast<int32_t>(bytes.size())));
    ASSERT_NE(res->bytes, nullptr);
    memcpy(res->bytes, bytes.data(), bytes.size());
    res->size = static_cast<int32_t>(bytes.size());
    resfont[font] = res;
    ASSERT_EQ(load_font_text(font), 0);
  }

  bool logged(std::string_view text) const {
    return std::any_of(log_.begin(), log_.end(), [text](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }

  int count_logged(std::string_view text) const {
    return static_cast<int>(std::count_if(
        log_.begin(), log_.end(),
        [text](const std::string& line) { return line.find(text) != std::string::npos; }));
  }

  // The trace lines since the last call that begin with one of `prefixes`.
  std::vector<std::string> traced(std::vector<std::string_view> prefixes) {
    std::vector<std::string> found;
    for (std::size_t i = traced_from_; i < trace_.size(); ++i) {
      for (std::string_view prefix : prefixes) {
        if (trace_[i].rfind(prefix, 0) == 0) {
          found.push_back(trace_[i]);
          break;
        }
      }
    }
    traced_from_ = trace_.size();
    return found;
  }

  uint16_t pixel(int x, int y) const {
    return reinterpret_cast<const uint16_t*>(buffer_)[y * 240 + x];
  }

  void fill(uint16_t colour) { vm_graphic_fill_rect(buffer_, 0, 0, 240, 320, colour, colour); }

  // Pixels of the rectangle that are not `colour`.
  int count_not(uint16_t colour, int x, int y, int width, int height) const {
    int count = 0;
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) count += pixel(column, row) != colour;
    }
    return count;
  }

  std::vector<uint16_t> rows(int y, int height) const {
    const auto* first = reinterpret_cast<const uint16_t*>(buffer_) + y * 240;
    return {first, first + height * 240};
  }

  std::vector<std::string> log_;
  std::vector<std::string> trace_;
  std::size_t traced_from_ = 0;
  std::unique_ptr<vorbix::host::Platform> platform_;
  int32_t layer_ = -1;
  uint8_t* buffer_ = nullptr;
};
