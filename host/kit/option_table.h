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
//
// The help is written once for both the program's --help and the docs'
// tables made from the rows: `code` in backquotes and [text](page.md#part)
// links into docs/ are the docs' (the help shows the backquoted words and the
// link's text alone), and the help is wrapped to the terminal's width.
#pragma once

#include <algorithm>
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
  const char* help;   // one line, however long
  void (*set)(Fields& fields, const std::string& value);  // a switch gets ""
  const char* alias = nullptr;                            // a second name ("-h"), or none
  // For an option that shapes what a recording replays: appends the words
  // that give `fields` its value again ("--heap", "4096"), or none for the
  // default. Null: the option is not replayed.
  void (*replay)(const Fields& fields, std::vector<std::string>& words) = nullptr;
  // What it is when not given, for a row shared by programs that each give
  // their own (with_defaults); shown after the help as "(default: ...)". A
  // program's own row says its default in its help.
  const char* fallback = nullptr;
};

// A program's default for a shared row: the row's name and the default's text.
struct OptionDefault {
  const char* name;
  const char* text;
};

namespace detail {
std::logic_error no_option_for(const char* name);
}

// `options` with each of `defaults` set as its row's fallback; a default for a
// row that is not there is a mistake in the program.
template <class Fields>
std::vector<Option<Fields>> with_defaults(std::vector<Option<Fields>> options,
                                          std::span<const OptionDefault> defaults) {
  for (const OptionDefault& standard : defaults) {
    auto row = std::find_if(options.begin(), options.end(), [&](const Option<Fields>& option) {
      return std::string_view(option.name) == standard.name;
    });
    if (row == options.end()) throw detail::no_option_for(standard.name);
    row->fallback = standard.text;
  }
  return options;
}

// The help with its default, as the docs show it (markup kept).
std::string help_with_default(const char* help, const char* fallback);
template <class Fields>
std::string help_with_default(const Option<Fields>& option) {
  return help_with_default(option.help, option.fallback);
}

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
  std::string help;  // with its default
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
    list.push_back({option.name, option.value, help_with_default(option), option.alias});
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

// The help's words as a terminal shows them: the backquotes dropped, a link
// by its text.
std::string plain_help(std::string_view help);

// One line per option ("  --time \"YYYY-MM-DD HH:MM:SS\"  HELP"), help texts
// lined up in one column and wrapped to 80 columns.
template <class Fields>
std::string option_help(std::span<const Option<Fields>> options) {
  return detail::help_lines(detail::views(options));
}

}  // namespace vorbix::host
