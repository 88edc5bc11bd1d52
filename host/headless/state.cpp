/*
 * Collects the host's counters and the game's globals as a list of named JSON values in a fixed
 * order. One table pairs each field name with the function that reads it; read_state and
 * is_state_field both walk that table, so a name the check accepts is a name the state contains.
 * read_state gathers its sources first and then runs the readers over them, while state_to_json
 * formats a list it is handed and touches neither the host nor the game.
 */
#include "host/headless/state.h"

#include "app/vorbix_probe.h"

namespace vorbix::headless {

namespace {

Json number(double value) {
  return Json::of(value);
}

// Taking the array by reference lets N be deduced, so the JSON array has exactly as many elements
// as the C array.
template <typename T, std::size_t N>
Json numbers(const T (&values)[N]) {
  std::vector<Json> out;
  for (const T& v : values) out.push_back(number(static_cast<double>(v)));
  return Json::of_array(std::move(out));
}

// What the readers draw on. The platform is held by reference, so a Reading must not outlive it.
struct Reading {
  const host::Platform& platform;
  host::Stats stats;
  GameProbe game;
};

// The reader is a plain function pointer, so a row's lambda cannot capture: everything it needs
// has to come through Reading.
struct Field {
  const char* name;
  Json (*read)(const Reading&);
};

// One row a field: the name `dump` prints and where its value comes from.
const Field kFields[] = {
    {"screen", [](const Reading& r) { return number(r.game.screen); }},
    {"exited", [](const Reading& r) { return number(r.platform.exited() ? 1 : 0); }},
    {"from_background", [](const Reading& r) { return number(r.game.from_background); }},
    {"screen_layer", [](const Reading& r) { return number(r.game.screen_layer); }},
    {"layers", [](const Reading& r) { return number(r.stats.layers); }},
    {"flushes", [](const Reading& r) { return number(r.platform.flush_count()); }},
    {"time_ms", [](const Reading& r) { return number(r.platform.elapsed_ms()); }},
    {"timers", [](const Reading& r) { return number(r.stats.timers); }},
    {"canvases", [](const Reading& r) { return number(r.stats.canvases); }},
    {"heap_in_use", [](const Reading& r) { return number(r.stats.heap_in_use); }},
    {"heap_peak", [](const Reading& r) { return number(r.stats.heap_peak); }},
    {"allocations",
     [](const Reading& r) { return number(static_cast<double>(r.stats.allocations)); }},
    {"sound_on", [](const Reading& r) { return number(r.game.sound_on); }},
    {"settings0", [](const Reading& r) { return number(r.game.settings0); }},
    {"tune_playing", [](const Reading& r) { return number(r.stats.tune_playing ? 1 : 0); }},
    {"midi_plays", [](const Reading& r) { return number(r.stats.midi_plays); }},
    {"midi_stops", [](const Reading& r) { return number(r.stats.midi_stops); }},
    {"ignore_next_menu_pen", [](const Reading& r) { return number(r.game.ignore_next_menu_pen); }},
    {"main_focus", [](const Reading& r) { return number(r.game.main_focus); }},
    {"learn_abc_letter", [](const Reading& r) { return number(r.game.learn_abc_letter); }},
    {"word_scroll_timer", [](const Reading& r) { return number(r.game.word_scroll_timer); }},
    {"word_scroll_x", [](const Reading& r) { return number(r.game.word_scroll_x); }},
    {"word_name",
     [](const Reading& r) {
       // Without a word the field stays in the list with a default Json, so the set of names does
       // not depend on the game's state.
       return r.game.has_word_name ? Json::of_string(r.game.word_name) : Json();
     }},
    {"current_letter", [](const Reading& r) { return number(r.game.current_letter); }},
    {"find_current_word", [](const Reading& r) { return number(r.game.find_current_word); }},
    {"find_focus", [](const Reading& r) { return number(r.game.find_focus); }},
    {"find_slots", [](const Reading& r) { return numbers(r.game.find_slots); }},
    {"input_enabled", [](const Reading& r) { return number(r.game.input_enabled); }},
    {"status_timer", [](const Reading& r) { return number(r.game.status_timer); }},
    {"letter_used", [](const Reading& r) { return numbers(r.game.letter_used); }},
    {"palette", [](const Reading& r) { return numbers(r.game.palette); }},
    {"selected_colour", [](const Reading& r) { return number(r.game.selected_colour); }},
    {"palette_hold", [](const Reading& r) { return number(r.game.palette_hold); }},
    {"letter_point_count", [](const Reading& r) { return number(r.game.letter_point_count); }},
};

}  // namespace

State read_state(const host::Platform& platform) {
  // stats() is called once, so the fields taken from it in one state all come from the same call.
  Reading reading{platform, platform.stats(), {}};
  vorbix_probe(&reading.game);
  State state;
  for (const Field& field : kFields) state.emplace_back(field.name, field.read(reading));
  return state;
}

bool is_state_field(const std::string& name) {
  for (const Field& field : kFields) {
    if (name == field.name) return true;
  }
  return false;
}

std::string state_to_json(const State& state) {
  std::string out = "{";
  for (const auto& [name, value] : state) {
    // The opening brace makes the size 1 before the first field, so the comma goes in from the
    // second field on: {"screen":10,"exited":0}. An empty state gives {}.
    if (out.size() > 1) out += ',';
    out += to_json(Json::of_string(name));
    out += ':';
    out += to_json(value);
  }
  out += '}';
  return out;
}

}  // namespace vorbix::headless
