// SPDX-License-Identifier: Apache-2.0
// What the text panel costs on the real fonts: laying a paragraph out once,
// drawing a line, building a panel, and the per-event work of scrolling,
// which neither measures nor allocates.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_panel.h"
#include "host/platform/platform.h"
#include "textcontrol/mre_textcontrol.h"

namespace {

using vorbix::bench::game;
using vorbix::bench::kParagraph;

using vorbix::bench::Panel;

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
  uint8_t* const layer = vorbix::bench::probe().layer_buffer;
  for (auto _ : state) {
    mre_textcontrol_draw_string_on_screen("F is for fish, in the blue sea.", 0, 10, 100, layer);
  }
}
BENCHMARK(BM_DrawLine)->Name("draw one line of 31 characters");

void BM_BuildList(benchmark::State& state) {
  game();
  const GameProbe shown = vorbix::bench::probe();
  for (auto _ : state) Panel panel(shown, false);
}
BENCHMARK(BM_BuildList)->Name("lay out and build a list of 4 paragraphs");

// A key release redraws the visible part and flushes the layer.
void scroll_lines(benchmark::State& state, bool picture) {
  game();
  Panel panel(vorbix::bench::probe(), picture);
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
BENCHMARK(BM_ScrollOnPicture)->Name("scroll one line (background picture loaded each time)");

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("section", "Text panel");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
