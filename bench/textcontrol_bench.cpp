// What the text panel costs on the real fonts: laying a paragraph out once,
// drawing a line, building a panel, and the per-event work of scrolling,
// which neither measures nor allocates.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/vorbix.h"
#include "bench/bench_game.h"
#include "host/core/platform.h"
#include "textcontrol/mre_textcontrol.h"

namespace {

const char kParagraph[] =
    "A is for apple, round and red. B is for ball: kick it, throw it, catch it. C is for cat, "
    "who sleeps all day in the sun and plays all night. D is for dog, who digs in the garden. "
    "E is for elephant, the biggest animal in the zoo, with ears like fans and a long trunk. "
    "F is for fish, swimming in the blue sea. G is for grapes, green and sweet. H is for hat, "
    "which keeps the sun off your head. I is for ice cream, cold and creamy on a hot day.";

using vorbix::bench::game;

// A list of four paragraphs filling most of the screen.
struct Panel {
  std::vector<TextItem> items = std::vector<TextItem>(4);
  TextPanelParams params{};
  TextPanelState state{};

  explicit Panel(bool picture) {
    params.x = 0;
    params.y = 40;
    params.width = 240;
    params.height = 220;
    params.text_total_number = static_cast<int32_t>(items.size());
    params.separator_color = 0x8410;
    params.thumb_color = 0x001F;
    params.background_color = 0xFFFF;
    if (picture) params.background_img.res = app_cntrl.background_img.res;
    params.background_img.size = app_cntrl.background_img.size;
    for (TextItem& item : items) item.text = kParagraph;
    mre_textcontrol_param_init(&params, &state, items.data());
    mre_textcontrol_build_screen(items.data(), &params, &state, screen_layer,
                                 app_cntrl.layer_buffer);
  }
  ~Panel() {
    for (TextItem& item : items) mre_textcontrol_free_textparts(&item);
  }
  void key(int32_t code) {
    mre_textcontrol_key_handler(items.data(), &params, &state, screen_layer, app_cntrl.layer_buffer,
                                VM_KEY_EVENT_RELEASED, code);
  }
};

void BM_WrapParagraph(benchmark::State& state) {
  game();
  TextItem item{};
  for (auto _ : state) {
    mre_textcontrol_update_textparts(kParagraph, 0, 10, 45, 220, 215, 0, &item);
    mre_textcontrol_free_textparts(&item);
  }
  state.SetLabel(std::to_string(sizeof kParagraph - 1) + " characters");
}
BENCHMARK(BM_WrapParagraph)->Name("wrap a paragraph to 220 pixels");

void BM_DrawLine(benchmark::State& state) {
  game();
  for (auto _ : state) {
    mre_textcontrol_draw_string_on_screen("F is for fish, in the blue sea.", 0, 10, 100,
                                          app_cntrl.layer_buffer);
  }
}
BENCHMARK(BM_DrawLine)->Name("draw one line of 31 characters");

void BM_BuildList(benchmark::State& state) {
  game();
  for (auto _ : state) Panel panel(false);
}
BENCHMARK(BM_BuildList)->Name("lay out and build a list of 4 paragraphs");

// A key release redraws the visible part and flushes the layer.
void scroll_lines(benchmark::State& state, bool picture) {
  game();
  Panel panel(picture);
  bool down = true;
  for (auto _ : state) {
    panel.key(down ? VM_KEY_DOWN : VM_KEY_UP);
    down = !down;
  }
}

void BM_ScrollOnColour(benchmark::State& state) {
  scroll_lines(state, false);
}
BENCHMARK(BM_ScrollOnColour)->Name("scroll one line (colour background)");

void BM_ScrollOnPicture(benchmark::State& state) {
  scroll_lines(state, true);
}
BENCHMARK(BM_ScrollOnPicture)->Name("scroll one line (background picture decoded each time)");

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("section", "Text panel");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
