// SPDX-License-Identifier: Apache-2.0
// Any bytes as a panel description are either read or refused with a
// PanelFileError naming the file; nothing else escapes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/headless/panel_file.h"

using namespace vorbix::headless;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const PanelDescription panel = parse_panel_description(text, "fuzz.panel");
    if (panel.items.empty()) std::abort();
  } catch (const PanelFileError& e) {
    if (std::string_view(e.what()).substr(0, 11) != "fuzz.panel:") std::abort();
  }
  return 0;
}
