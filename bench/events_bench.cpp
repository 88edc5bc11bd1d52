// SPDX-License-Identifier: Apache-2.0
// Every kind of event the game handles, each beside its floor: the
// instructions it retires (where the machine lets a process count them)
// and its time, the floor's measured the same way in the same run, their
// ratio, and the decodes and flushes the event made.
//
// The floor of an event is the pictures it decodes, decoded by the
// libraries alone, plus one bare copy of the screen; a text panel's is
// pixel-only: its fills and glyph copies as bare row loops, plus the copy.
// An event that comes round in a cycle (the focus over the menu's items,
// the letters) is recorded over one whole cycle, and each event meets the
// floor of its own place in the cycle. Events that draw a new question at
// random are recorded over a cycle of questions (each letter once), and
// the floor takes the recordings in turn.
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else  // without valgrind's headers the counting run is simply never taken
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(label) static_cast<void>(label)
#endif

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/vorbix_probe.h"
#include "bench/bench_game.h"
#include "bench/bench_panel.h"
#include "bench/event_floor.h"
#include "bench/event_recording.h"
#include "bench/instruction_counter.h"

namespace {

using vorbix::bench::EventFloor;
using vorbix::bench::EventRecord;
using vorbix::bench::game;
using vorbix::bench::open_menu_item;
using vorbix::bench::probe;
using Step = std::function<void()>;

constexpr int kQuestionCycle = PROBE_LETTERS;  // a question for each letter once a cycle
// The game's word-scroll and feedback periods, which it keeps to itself.
constexpr uint64_t kWordScrollMs = 1000;
constexpr uint64_t kFeedbackMs = 1000;

struct EventKind {
  std::string name;
  Step enter;    // once: the screen the event happens on
  Step prepare;  // before every event, not measured
  Step event;
  Step leave;  // once: back to the main menu
  bool pixel_floor = false;
  int recordings = 1;
};

// In instructions an event stays within a tenth of its floor, a text panel
// scroll within three tenths of its pixel-only one. Timed, the copies onto
// the layer that the design floor leaves out weigh more (they are memory
// traffic, few instructions), so an event's time may pass its floor's by
// three tenths.
const char* target(const EventKind& kind, bool instructions) {
  return kind.pixel_floor || !instructions ? "1.30" : "1.10";
}

void key(int32_t code) {
  vorbix::bench::release(code);
}
void back() {
  key(VM_KEY_RIGHT_SOFTKEY);
}
void nothing() {}

// The panel of a text panel event lives from enter to leave.
std::unique_ptr<vorbix::bench::Panel> panel;
bool panel_down = true;

std::vector<EventKind> event_kinds() {
  const Step hide = [] { vorbix::bench::hide(); };
  const Step show = [] { vorbix::bench::show(); };
  const Step learn = [] { open_menu_item(0); };
  const Step find = [] { open_menu_item(1); };
  const Step colours = [] { open_menu_item(2); };
  const Step right_answer_focused = [] {
    game().advance(kFeedbackMs);  // any feedback still up ends
    const GameProbe now = probe();
    vorbix::bench::focus_by_right_key(now.find_focus, now.find_current_word, PROBE_FIND_SLOTS);
  };
  // On the menu drawn afresh.
  const auto panel_on = [=](bool picture) {
    return [=] {
      hide();
      show();
      panel = std::make_unique<vorbix::bench::Panel>(probe(), picture);
    };
  };
  const Step scroll = [] {
    panel->key(panel_down ? VM_KEY_DOWN : VM_KEY_UP);
    panel_down = !panel_down;
  };
  const Step panel_off = [] { panel.reset(); };
  return {
      {"menu shown again", nothing, hide, show, nothing},
      {"menu focus move", nothing, nothing, [] { key(VM_KEY_RIGHT); }, nothing, false,
       PROBE_MENU_ITEMS},
      {"learn letter step", learn, nothing, [] { key(VM_KEY_RIGHT); }, back, false, PROBE_LETTERS},
      {"word scroll step", learn, nothing, [] { game().advance(kWordScrollMs); }, back},
      {"menu to find the word", find, back, [] { key(VM_KEY_OK); }, back, false, kQuestionCycle},
      {"find the word: focus move", find, nothing, [] { key(VM_KEY_RIGHT); }, back, false,
       PROBE_FIND_SLOTS},
      {"find the word: answer", find, right_answer_focused, [] { key(VM_KEY_OK); },
       [] {
         game().advance(kFeedbackMs);
         back();
       }},
      {"find the word: feedback over", find,
       [=] {
         right_answer_focused();
         key(VM_KEY_OK);
       },
       [] { game().advance(kFeedbackMs); }, back, false, kQuestionCycle},
      {"colours: drag move", colours, [] { game().pen_event(VM_PEN_EVENT_PRESSED, 20, 230); },
       [] { game().pen_event(VM_PEN_EVENT_MOVED, 60, 150); },
       [] {
         game().pen_event(VM_PEN_EVENT_RELEASED, 60, 150);
         back();
       }},
      {"colours: fill by pen", colours,
       [] {
         game().pen_event(VM_PEN_EVENT_PRESSED, 20, 230);
         game().pen_event(VM_PEN_EVENT_MOVED, 60, 150);
       },
       [] { game().pen_event(VM_PEN_EVENT_RELEASED, 60, 150); }, back},
      {"colours: fill by OK",
       [=] {
         colours();
         key(VM_KEY_RIGHT);  // a colour chosen
       },
       nothing, [] { key(VM_KEY_OK); }, back},
      {"text panel scroll, colour background", panel_on(false), nothing, scroll, panel_off, true,
       2},
      {"text panel scroll, picture background", panel_on(true), nothing, scroll, panel_off, true,
       2},
  };
}

using Clock = std::chrono::steady_clock;

double nanoseconds(Clock::duration d) {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
}

// The event's records over one cycle, each with its floor; the game is left
// where the next event is the cycle's first again.
struct Recorded {
  std::vector<EventRecord> records;
  std::vector<std::unique_ptr<EventFloor>> floors;
};

Recorded record(const EventKind& kind) {
  game();
  kind.enter();
  Recorded r;
  r.records.reserve(static_cast<std::size_t>(kind.recordings));  // floors point into it
  for (int i = 0; i < kind.recordings; ++i) {
    kind.prepare();
    r.records.push_back(vorbix::bench::record_event(game(), kind.event));
  }
  for (const EventRecord& one : r.records) {
    r.floors.push_back(std::make_unique<EventFloor>(one, kind.pixel_floor));
  }
  return r;
}

void measure(benchmark::State& state, const EventKind& kind) {
  const Recorded recorded = record(kind);
  const auto& records = recorded.records;
  const auto& floors = recorded.floors;
  vorbix::bench::InstructionCounter counter;
  double ours_ns = 0, floor_ns = 0;
  double ours_instructions = 0, floor_instructions = 0;
  std::size_t next_floor = 0;
  for (auto _ : state) {
    kind.prepare();
    EventFloor& floor = *floors[next_floor++ % floors.size()];
    const auto start = Clock::now();
    ours_instructions += static_cast<double>(counter.count(kind.event));
    const auto middle = Clock::now();
    floor_instructions += static_cast<double>(counter.count([&] { floor.run(); }));
    const auto end = Clock::now();
    state.SetIterationTime(nanoseconds(middle - start) / 1e9);
    ours_ns += nanoseconds(middle - start);
    floor_ns += nanoseconds(end - middle);
    benchmark::DoNotOptimize(floor.screen());
  }
  kind.leave();

  double decodes = 0, flushes = 0;
  for (const EventRecord& r : records) {
    decodes += static_cast<double>(r.decodes.size());
    flushes += static_cast<double>(r.flushes);
  }
  const auto per_event = benchmark::Counter::kAvgIterations;
  state.counters["floor ns"] = benchmark::Counter(floor_ns, per_event);
  if (counter.available()) {
    state.counters["instructions"] = benchmark::Counter(ours_instructions, per_event);
    state.counters["floor instructions"] = benchmark::Counter(floor_instructions, per_event);
    state.counters["ratio"] = ours_instructions / floor_instructions;
  } else {
    state.counters["ratio"] = ours_ns / floor_ns;
  }
  state.counters["decodes"] = decodes / static_cast<double>(records.size());
  state.counters["flushes"] = flushes / static_cast<double>(records.size());
}

// Under callgrind (scripts/handset-estimate): the game's launch and its
// first entry to the menu, each once; then one cycle of each event, then
// the cycle's floors, each counted as a named dump with the cycle's length.
void count_under_callgrind(const std::vector<EventKind>& kinds) {
  CALLGRIND_TOGGLE_COLLECT;
  vorbix::bench::launched();
  CALLGRIND_TOGGLE_COLLECT;
  CALLGRIND_DUMP_STATS_AT("entry|1|launch to the welcome screen");
  CALLGRIND_TOGGLE_COLLECT;
  game();
  CALLGRIND_TOGGLE_COLLECT;
  CALLGRIND_DUMP_STATS_AT("entry|1|first entry: welcome to the menu");
  for (const EventKind& kind : kinds) {
    const Recorded recorded = record(kind);
    for (int warm = 0; warm < kind.recordings; ++warm) {
      kind.prepare();
      kind.event();
      recorded.floors[static_cast<std::size_t>(warm)]->run();
    }
    // Named strings: the dump request reads its label after the statement
    // that would end a temporary's life.
    const std::string suffix = "|" + std::to_string(kind.recordings) + "|" + kind.name;
    const std::string event_label = "event" + suffix, floor_label = "floor" + suffix;
    for (int i = 0; i < kind.recordings; ++i) {
      kind.prepare();
      CALLGRIND_TOGGLE_COLLECT;
      kind.event();
      CALLGRIND_TOGGLE_COLLECT;
    }
    CALLGRIND_DUMP_STATS_AT(event_label.c_str());
    for (const auto& floor : recorded.floors) {
      CALLGRIND_TOGGLE_COLLECT;
      floor->run();
      CALLGRIND_TOGGLE_COLLECT;
    }
    CALLGRIND_DUMP_STATS_AT(floor_label.c_str());
    kind.leave();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<EventKind> kinds = event_kinds();
  if (RUNNING_ON_VALGRIND) {
    count_under_callgrind(kinds);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  const bool instructions = vorbix::bench::InstructionCounter().available();
  benchmark::AddCustomContext("section", "Events against their floors");
  benchmark::AddCustomContext(
      "note.1", instructions ? "Ratios of user-space instruction counts (perf_event_open)."
                             : "This machine does not let a process count its instructions: "
                               "ratios of times, each event's floor timed in the same run.");
  int n = 0;
  for (const EventKind& kind : kinds) {
    benchmark::RegisterBenchmark(kind.name.c_str(), measure, kind)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    const std::string ours = instructions ? kind.name + "@instructions" : kind.name;
    const std::string floor = kind.name + (instructions ? "@floor instructions" : "@floor ns");
    const std::string what = kind.pixel_floor ? "its pixel-only floor" : "its floor";
    benchmark::AddCustomContext(
        "ratio." + std::to_string(10 + n++),
        kind.name + " / " + what + "|" + ours + "|" + floor + "|" + target(kind, instructions));
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
