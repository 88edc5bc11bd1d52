// SPDX-License-Identifier: Apache-2.0
// A graphics instance with one small layer, and pictures of its pixels as
// text rows, so a test states what it expects at a glance.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/platform/graphics.h"
#include "host/platform/heap.h"

namespace vorbix::test {

struct GraphicsBench {
  // No picture cache unless asked for: every load is a decode.
  explicit GraphicsBench(int width = 10, int height = 10, std::size_t heap_limit = 1 << 22,
                         std::size_t picture_cache_bytes = 0)
      : heap(heap_limit), g(heap, picture_cache_bytes) {
    layer = g.create_layer(0, 0, width, height, -1);
    buffer = g.layer_buffer(layer);
    surface = g.find_surface(buffer);
  }

  uint16_t at(int x, int y) const { return surface->pixels[y * surface->width + x]; }

  // One character a pixel: '.' for 0, else the character `legend` gives
  // for the colour ('?' for a colour it does not name).
  std::vector<std::string> rows(const std::map<uint16_t, char>& legend = {{1, '#'}}) const {
    std::vector<std::string> out;
    for (int y = 0; y < surface->height; ++y) {
      std::string row;
      for (int x = 0; x < surface->width; ++x) {
        const uint16_t c = at(x, y);
        const auto it = legend.find(c);
        row += c == 0 ? '.' : it == legend.end() ? '?' : it->second;
      }
      out.push_back(row);
    }
    return out;
  }

  int count(uint16_t colour) const {
    int n = 0;
    for (int i = 0; i < surface->width * surface->height; ++i) n += surface->pixels[i] == colour;
    return n;
  }

  vorbix::host::Heap heap;
  vorbix::host::Graphics g;
  int32_t layer = -1;
  uint8_t* buffer = nullptr;
  vorbix::host::Surface* surface = nullptr;
};

}  // namespace vorbix::test
