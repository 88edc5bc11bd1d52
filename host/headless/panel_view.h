// SPDX-License-Identifier: Apache-2.0
// A text panel put together from a description: the control's records, the
// package pictures it draws and the lines the layout made, owned together
// and released together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/panel_file.h"
#include "host/platform/platform.h"
#include "textcontrol/mre_textcontrol.h"

namespace vorbix::headless {

class PanelView {
 public:
  // Fetches and decodes the pictures the description names; throws
  // std::runtime_error naming a picture the package lacks or cannot decode.
  explicit PanelView(const PanelDescription& description);
  ~PanelView();
  PanelView(const PanelView&) = delete;
  PanelView& operator=(const PanelView&) = delete;

  // Lays the items out and builds the panel on the layer; the build's result.
  int build(int32_t layer, uint8_t* layer_buffer);
  void key(int32_t layer, uint8_t* layer_buffer, int32_t event, int32_t keycode);
  void pen(int32_t layer, uint8_t* layer_buffer, int32_t event, int32_t x, int32_t y);

 private:
  uint8_t* fetch(const std::string& name, int32_t* size);
  void attach(const std::string& name, ImageResourceEx& record);
  void decode(const std::string& name, ImageResourceEx& record, uint8_t*& pixels);
  void release();

  host::Platform* platform_;  // whose heap and canvases these are
  std::vector<std::string> texts_;
  std::vector<TextItem> items_;
  TextPanelParams params_{};
  TextPanelState state_{};
  std::vector<uint8_t*> resources_;
  std::vector<int32_t> canvases_;
};

}  // namespace vorbix::headless
