// SPDX-License-Identifier: Apache-2.0
// A text panel of the real fonts over the game's layer: four paragraphs
// filling most of the screen, on a colour or on the game's background
// picture.
#pragma once

#include <vector>

#include "app/vorbix_probe.h"
#include "textcontrol/mre_textcontrol.h"

namespace vorbix::bench {

inline const char kParagraph[] =
    "A is for apple, round and red. B is for ball: kick it, throw it, catch it. C is for cat, "
    "who sleeps all day in the sun and plays all night. D is for dog, who digs in the garden. "
    "E is for elephant, the biggest animal in the zoo, with ears like fans and a long trunk. "
    "F is for fish, swimming in the blue sea. G is for grapes, green and sweet. H is for hat, "
    "which keeps the sun off your head. I is for ice cream, cold and creamy on a hot day.";

// A list of four paragraphs filling most of the screen, on the layer of
// `game`, a probe of the game taken since its last show.
struct Panel {
  std::vector<TextItem> items = std::vector<TextItem>(4);
  TextPanelParams params{};
  TextPanelState state{};
  GameProbe game;

  Panel(const GameProbe& shown, bool picture) : game(shown) {
    params.x = 0;
    params.y = 40;
    params.width = 240;
    params.height = 220;
    params.text_total_number = static_cast<int32_t>(items.size());
    params.separator_color = 0x8410;
    params.thumb_color = 0x001F;
    params.background_color = 0xFFFF;
    // The panel only reads the picture.
    if (picture) params.background_img.res = const_cast<uint8_t*>(game.background);
    params.background_img.size = game.background_size;
    for (TextItem& item : items) item.text = kParagraph;
    mre_textcontrol_param_init(&params, &state, items.data());
    mre_textcontrol_build_screen(items.data(), &params, &state, game.screen_layer,
                                 game.layer_buffer);
  }
  ~Panel() {
    for (TextItem& item : items) mre_textcontrol_free_textparts(&item);
  }
  void key(int32_t code) {
    mre_textcontrol_key_handler(items.data(), &params, &state, game.screen_layer, game.layer_buffer,
                                VM_KEY_EVENT_RELEASED, code);
  }
};

}  // namespace vorbix::bench
