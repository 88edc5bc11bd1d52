#include "host/headless/commands.h"

#include <map>
#include <optional>

#include "host/headless/words.h"

namespace vorbix::headless {

namespace {

// A function-local table: registrars in other files run during static
// initialisation, in no fixed order.
std::map<std::string, Compiler>& table() {
  static std::map<std::string, Compiler> commands;
  return commands;
}

}  // namespace

void RunContext::fail(const std::string& why) const {
  throw ExpectationFailed(where.str() + ": " + why);
}

void RunContext::deliver(const InputEvent& event) {
  if (input_router && input_router(event)) return;
  if (event.kind == InputEvent::Kind::key) {
    platform.key_event(event.event, event.code);
  } else {
    platform.pen_event(event.event, event.x, event.y);
  }
}

void register_command(const std::string& name, Compiler compile) {
  table()[name] = std::move(compile);
}

const Compiler* find_command(const std::string& name) {
  const auto found = table().find(name);
  return found == table().end() ? nullptr : &found->second;
}

void bad_line(const Line& line, const std::string& why) {
  throw BadScenario(line.where.str() + ": " + why);
}

void expect_words(const Line& line, std::size_t count, std::string_view usage) {
  if (line.words.size() != count) {
    bad_line(line, "'" + line.name + "' takes " + std::to_string(count) +
                       (count == 1 ? " argument" : " arguments") + " (" + std::string(usage) +
                       "), got " + std::to_string(line.words.size()));
  }
}

int64_t int_word(const Line& line, std::size_t index, std::string_view what, int64_t min,
                 int64_t max) {
  const std::string& word = line.words.at(index);
  const std::optional<int64_t> parsed = parse_integer(word);
  if (!parsed) bad_line(line, std::string(what) + " must be an integer, got '" + word + "'");
  const int64_t value = *parsed;
  if (value < min || value > max) {
    bad_line(line, std::string(what) + " must be in " + std::to_string(min) + ".." +
                       std::to_string(max) + ", got " + word);
  }
  return value;
}

}  // namespace vorbix::headless
