// SPDX-License-Identifier: Apache-2.0
// Command lines from one table: each option's name, value placeholder, help
// text and what it sets are written once, and both the parser and the help
// text are made from that list.
//
//   struct Fields { int scale = 2; bool mute = false; };
//   const host::Option<Fields> kOptions[] = {
//       {"--scale", "N", "window scale, 1 to 8",
//        [](Fields& f, const std::string& v) { f.scale = host::int_value(v, 1, 8); }},
//       {"--mute", nullptr, "no sound", [](Fields& f, const std::string&) { f.mute = true; }},
//   };
//   Fields fields;
//   host::parse_command_line<Fields>(kOptions, args, fields, nullptr);
//   std::string help = host::option_help<Fields>(kOptions);
//
// A setter refuses a value by throwing OptionError with the reason alone;
// the parser puts the option's name in front ("--scale: must be ...").
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/date_time.h"

namespace vorbix::host {

// A command line a program cannot run with; the message says why.
class OptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class Fields>
struct Option {
  const char* name;   // "--time"; options begin with '-'
  const char* value;  // its value's placeholder in the help ("FILE"); null: a switch
  const char* help;   // may hold line feeds: later lines are indented to match
  void (*set)(Fields& fields, const std::string& value);  // a switch gets ""
  const char* alias = nullptr;                            // a second name ("-h"), or none
  // For an option that shapes what a recording replays: appends the words
  // that give `fields` its value again ("--heap", "4096"), or none for the
  // default. Null: the option is not replayed.
  void (*replay)(const Fields& fields, std::vector<std::string>& words) = nullptr;
};

// One table of `first`'s rows, then `second`'s (a program's own options and
// the rows it shares with others).
template <class Fields>
std::vector<Option<Fields>> joined(std::span<const Option<Fields>> first,
                                   std::span<const Option<Fields>> second) {
  std::vector<Option<Fields>> all(first.begin(), first.end());
  all.insert(all.end(), second.begin(), second.end());
  return all;
}

// The words of every replayed option, in the table's order: the command line
// that makes `fields` again.
template <class Fields>
std::vector<std::string> replay_words(std::span<const Option<Fields>> options,
                                      const Fields& fields) {
  std::vector<std::string> words;
  for (const auto& option : options) {
    if (option.replay) option.replay(fields, words);
  }
  return words;
}

// Value readers for setters; each throws OptionError saying what it wants.
int64_t int_value(const std::string& text, int64_t min, int64_t max);
DateTime date_time_value(const std::string& text);

namespace detail {

struct OptionView {
  const char* name;
  const char* value;
  const char* help;
  const char* alias;
};
// The index into `options` of the option named `arg`; throws for none.
std::size_t find_option(std::span<const OptionView> options, std::string_view arg);
[[noreturn]] void missing_value(std::string_view arg);
[[noreturn]] void refused(std::string_view arg, const std::string& why);
std::string help_lines(std::span<const OptionView> options);

template <class Fields>
std::vector<OptionView> views(std::span<const Option<Fields>> options) {
  std::vector<OptionView> list;
  for (const auto& option : options) {
    list.push_back({option.name, option.value, option.help, option.alias});
  }
  return list;
}

}  // namespace detail

// Applies every option of `args` to `fields`; every word that does not start
// with '-' goes to `operand` in order (null: operands are refused). Throws
// OptionError naming the word and why.
template <class Fields>
void parse_command_line(std::span<const Option<Fields>> options, std::span<const std::string> args,
                        Fields& fields, void (*operand)(Fields& fields, const std::string& word)) {
  const std::vector<detail::OptionView> names = detail::views(options);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.empty() || arg[0] != '-') {
      if (!operand) throw OptionError("'" + arg + "': takes no operands (see --help)");
      operand(fields, arg);
      continue;
    }
    const Option<Fields>& option = options[detail::find_option(names, arg)];
    std::string value;
    if (option.value) {
      if (i + 1 >= args.size()) detail::missing_value(arg);
      value = args[++i];
    }
    try {
      option.set(fields, value);
    } catch (const OptionError& error) {
      detail::refused(arg, error.what());
    }
  }
}

// One line per option ("  --time \"YYYY-MM-DD HH:MM:SS\"  HELP"), help texts
// lined up in one column.
template <class Fields>
std::string option_help(std::span<const Option<Fields>> options) {
  return detail::help_lines(detail::views(options));
}

}  // namespace vorbix::host
