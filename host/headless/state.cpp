// The one place outside the game that reads the game's globals.
#include "host/headless/state.h"

#include <cstring>

#include "app/find_words.h"
#include "app/vorbix.h"

namespace vorbix::headless {

namespace {

// A heap copy of a zero-terminated word; a bound keeps a broken pointer's
// garbage out of the output.
constexpr std::size_t kMaxWordName = 64;

// The game's and the host's counters of various integer types all pass through double here, which
// holds whole numbers exactly up to 2 to the power 53.
Json number(double value) {
  return Json::of(value);
}

// Takes the array by reference, so N comes from its declaration and the printed list follows if
// the game's array changes size.
template <typename T, std::size_t N>
Json numbers(const T (&values)[N]) {
  std::vector<Json> out;
  for (const T& v : values) out.push_back(number(static_cast<double>(v)));
  return Json::of_array(std::move(out));
}

// A null pointer gives a default Json instead of a string. strnlen stops at the terminator or
// after kMaxWordName bytes, so a name of 70 characters is cut to its first 64.
Json word_name() {
  if (app_cntrl.word_name == nullptr) return Json();
  return Json::of_string(
      std::string(app_cntrl.word_name, strnlen(app_cntrl.word_name, kMaxWordName)));
}

// For each answer slot, which word picture it shows.
Json find_slots() {
  // Slots are matched by comparing resource pointers, not picture contents. A slot showing the
  // picture stored at index 4 gives 4, and the first match wins if two entries share a pointer. A
  // slot gives -1 when its picture is not in the array or when it has none; the null check in the
  // loop condition keeps an empty slot from matching an empty array entry.
  std::vector<Json> slots;
  for (const MainMenuItem& item : app_cntrl.find_word_items) {
    int shown = -1;
    for (int k = 0; k < LETTER_COUNT && item.simple_image.res != nullptr; ++k) {
      if (app_cntrl.array_of_words_images[k].res == item.simple_image.res) {
        shown = k;
        break;
      }
    }
    slots.push_back(number(shown));
  }
  return Json::of_array(std::move(slots));
}

// What a field reader gets besides the globals. The stats are a copy taken once, so all counters
// in one reading belong to the same moment. The platform is only referenced, so a Reading must not
// outlive the call that made it.
struct Reading {
  const host::Platform& platform;
  host::Stats stats;
};

// The reader is a plain function pointer, so the lambdas in the table cannot capture anything;
// whatever they need has to come from the Reading or from a global.
struct Field {
  const char* name;
  Json (*read)(const Reading&);
};

// One row a field: the name `dump` prints and where its value comes from.
const Field kFields[] = {
    {"screen", [](const Reading&) { return number(app_cntrl.screen); }},
    {"exited", [](const Reading& r) { return number(r.platform.exited() ? 1 : 0); }},
    {"from_background", [](const Reading&) { return number(app_cntrl.from_background); }},
    {"screen_layer", [](const Reading&) { return number(screen_layer); }},
    {"layers", [](const Reading& r) { return number(r.stats.layers); }},
    {"flushes", [](const Reading& r) { return number(r.platform.flush_count()); }},
    {"time_ms", [](const Reading& r) { return number(r.platform.elapsed_ms()); }},
    {"timers", [](const Reading& r) { return number(r.stats.timers); }},
    {"canvases", [](const Reading& r) { return number(r.stats.canvases); }},
    {"heap_in_use", [](const Reading& r) { return number(r.stats.heap_in_use); }},
    {"heap_peak", [](const Reading& r) { return number(r.stats.heap_peak); }},
    {"allocations",
     [](const Reading& r) { return number(static_cast<double>(r.stats.allocations)); }},
    {"sound_on", [](const Reading&) { return number(app_cntrl.sound_on); }},
    {"settings0", [](const Reading&) { return number(menu_settings[0]); }},
    {"tune_playing", [](const Reading& r) { return number(r.stats.tune_playing ? 1 : 0); }},
    {"midi_plays", [](const Reading& r) { return number(r.stats.midi_plays); }},
    {"midi_stops", [](const Reading& r) { return number(r.stats.midi_stops); }},
    {"ignore_next_menu_pen", [](const Reading&) { return number(ignore_next_menu_pen); }},
    {"main_focus", [](const Reading&) { return number(app_cntrl.main_menu_state.focus); }},
    {"learn_abc_letter", [](const Reading&) { return number(app_cntrl.learn_abc_letter); }},
    {"word_scroll_timer", [](const Reading&) { return number(app_cntrl.word_scroll_timer); }},
    {"word_scroll_x", [](const Reading&) { return number(app_cntrl.word_scroll_x); }},
    {"word_name", [](const Reading&) { return word_name(); }},
    {"current_letter", [](const Reading&) { return number(app_cntrl.current_letter); }},
    {"find_current_word", [](const Reading&) { return number(app_cntrl.find_current_word); }},
    {"find_focus", [](const Reading&) { return number(app_cntrl.find_word_menu.focus); }},
    {"find_slots", [](const Reading&) { return find_slots(); }},
    {"input_enabled", [](const Reading&) { return number(app_cntrl.input_enabled); }},
    {"status_timer", [](const Reading&) { return number(app_cntrl.status_timer); }},
    {"letter_used", [](const Reading&) { return numbers(letter_used); }},
    {"palette", [](const Reading&) { return numbers(app_cntrl.palette); }},
    {"selected_colour", [](const Reading&) { return number(app_cntrl.selected_colour); }},
    {"palette_hold", [](const Reading&) { return number(app_cntrl.palette_hold); }},
    {"letter_point_count", [](const Reading&) { return number(app_cntrl.letter_point_count); }},
};

}  // namespace

// The table's order becomes the order of the result, and so the order in which dump prints. Adding
// a row to kFields is enough to make a field known to dump and to expect.
State read_state(const host::Platform& platform) {
  const Reading reading{platform, platform.stats()};
  State state;
  for (const Field& field : kFields) state.emplace_back(field.name, field.read(reading));
  return state;
}

// Needs no platform, so a scenario's field names can be checked while it is compiled. The match is
// exact, including case.
bool is_state_field(const std::string& name) {
  for (const Field& field : kFields) {
    if (name == field.name) return true;
  }
  return false;
}

// Builds the object by hand from the pairs, which keeps the fields in their given order.
std::string state_to_json(const State& state) {
  std::string out = "{";
  for (const auto& [name, value] : state) {
    // Only the opening brace is there before the first field, so the size is 1 and no comma is
    // written. Two fields give {"screen":10,"exited":0}, and an empty state gives {}.
    if (out.size() > 1) out += ',';
    // Names go through to_json as well, which supplies their quotes.
    out += to_json(Json::of_string(name));
    out += ':';
    out += to_json(value);
  }
  out += '}';
  return out;
}

}  // namespace vorbix::headless
