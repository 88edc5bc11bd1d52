// SPDX-License-Identifier: Apache-2.0
// What the game costs per event on the real package: the screens a child
// sees most, each a full decode-and-draw as on the handset, and the memory
// the whole game needs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_game.h"
#include "host/platform/platform.h"

namespace {

using vorbix::bench::game;
using vorbix::bench::open_menu_item;
using vorbix::bench::release;

// The show alone is timed: the hide before it only deletes the layer.
void BM_MainMenuShownAgain(benchmark::State& state) {
  game();
  for (auto _ : state) {
    state.PauseTiming();
    vorbix::bench::hide();
    state.ResumeTiming();
    vorbix::bench::show();
  }
}
BENCHMARK(BM_MainMenuShownAgain)->Name("main menu shown again");

void BM_MenuFocusMove(benchmark::State& state) {
  game();
  for (auto _ : state) release(VM_KEY_RIGHT);
}
BENCHMARK(BM_MenuFocusMove)->Name("main menu focus move");

void BM_WordScrollStep(benchmark::State& state) {
  open_menu_item(0);
  for (auto _ : state) game().advance(1000);
  release(VM_KEY_RIGHT_SOFTKEY);
}
BENCHMARK(BM_WordScrollStep)->Name("learn ABC word scroll step");

void BM_LearnAbcLetterChange(benchmark::State& state) {
  open_menu_item(0);
  for (auto _ : state) release(VM_KEY_RIGHT);
  release(VM_KEY_RIGHT_SOFTKEY);
}
BENCHMARK(BM_LearnAbcLetterChange)->Name("learn ABC letter change");

// Each entry asks a new question; the way back to the menu is not timed.
void BM_MenuToFindTheWord(benchmark::State& state) {
  open_menu_item(1);
  for (auto _ : state) {
    state.PauseTiming();
    release(VM_KEY_RIGHT_SOFTKEY);
    state.ResumeTiming();
    release(VM_KEY_OK);
  }
  release(VM_KEY_RIGHT_SOFTKEY);
}
BENCHMARK(BM_MenuToFindTheWord)->Name("menu to find the word (a new question)");

void BM_ColoursDragMove(benchmark::State& state) {
  open_menu_item(2);
  game().pen_event(VM_PEN_EVENT_PRESSED, 20, 230);
  int32_t step = 0;
  for (auto _ : state) game().pen_event(VM_PEN_EVENT_MOVED, 60 + (step++ & 7), 150);
  game().pen_event(VM_PEN_EVENT_RELEASED, 60, 150);
  release(VM_KEY_RIGHT_SOFTKEY);
}
BENCHMARK(BM_ColoursDragMove)->Name("play with colours: drag move (whole screen)");

// Visits every screen once and reports the heap high-water mark.
std::string heap_note() {
  const auto stats = vorbix::bench::visit_every_screen();
  return "Heap high-water mark after every screen: " + std::to_string(stats.heap_peak) +
         " bytes of " + std::to_string(game().config().heap_limit) +
         " (the resources held: " + std::to_string(stats.heap_in_use) + " bytes); package " +
         std::to_string(std::filesystem::file_size(VORBIX_DEFAULT_PACKAGE)) + " bytes";
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("section", "Game screens");
  // Context is printed when the run starts, so the note must be added before it; its figures
  // therefore come from the one visit to every screen, not from the benchmarks.
  benchmark::AddCustomContext("note.1", heap_note());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
