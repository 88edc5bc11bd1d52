/*
 * Looks up and checks scenario commands, and routes their events while they run. Names are found
 * in one table joined from the rows of each kind, and the helpers turn wrong words into
 * BadScenario with the line's place. During the run, RunContext passes input to the router, the
 * session or the platform, and a failed expectation leaves as ExpectationFailed.
 */
#include "host/headless/commands.h"

#include <optional>
#include <vector>

#include "host/headless/words.h"
#include "platform/vm.h"

namespace vorbix::headless {

void RunContext::fail(const std::string& why) const {
  throw ExpectationFailed(where.str() + ": " + why);
}

void RunContext::deliver(const InputEvent& event) {
  if (input_router && input_router(event)) return;
  if (event.kind == InputEvent::Kind::key) {
    if (session) {
      session->key(event.event, event.code);
    } else {
      platform.key_event(event.event, event.code);
    }
  } else if (session) {
    session->pen(event.event, event.x, event.y);
  } else {
    platform.pen_event(event.event, event.x, event.y);
  }
}

// The hidden flag follows a hide or show whichever way it is delivered. Other messages go straight
// to the platform even when a session is set.
void RunContext::send_sys(int32_t message) {
  if (message == VM_SYSEVT_HIDDEN) hidden = true;
  if (message == VM_SYSEVT_SHOWN) hidden = false;
  if (session && (message == VM_SYSEVT_HIDDEN || message == VM_SYSEVT_SHOWN)) {
    session->visible(message == VM_SYSEVT_SHOWN);
  } else {
    platform.system_event(message);
  }
}

std::span<const Command> commands() {
  // Built on the first call and not changed afterwards, so the pointers find_command returns stay
  // valid.
  static const std::vector<Command> every = [] {
    std::vector<Command> rows;
    for (auto kind : {input_commands, fault_commands, heap_commands, screen_commands,
                      state_commands, panel_commands, drive_commands}) {
      // The two calls must return spans over the same rows, or the iterators would not form a
      // range.
      rows.insert(rows.end(), kind().begin(), kind().end());
    }
    return rows;
  }();
  return every;
}

const Command* find_command(std::string_view name) {
  for (const Command& command : commands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

std::string_view command_usage(std::string_view name) {
  const Command* command = find_command(name);
  return command ? command->usage : name;
}

void bad_line(const Line& line, const std::string& why) {
  throw BadScenario(line.where.str() + ": " + why);
}

void expect_words(const Line& line, std::size_t count) {
  if (line.words.size() != count) {
    bad_line(line, "'" + line.name + "' takes " + std::to_string(count) +
                       (count == 1 ? " argument" : " arguments") + " (" +
                       std::string(command_usage(line.name)) + "), got " +
                       std::to_string(line.words.size()));
  }
}

// Check the count with expect_words first: a missing index makes at() throw std::out_of_range, not
// BadScenario. Both bounds are themselves allowed.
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
