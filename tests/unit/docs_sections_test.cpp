// SPDX-License-Identifier: Apache-2.0
// The docs' generated sections, each between <!-- generated:NAME --> and
// <!-- /generated:NAME -->: the key tables made from the device profile's
// rows, the scenario commands' table from the runner's, and the programs'
// synopses and option tables, and the options a recording names, from their
// option rows. A section that differs from what its rows make fails, showing
// what to write; `make docs` (VORBIX_UPDATE_DOCS=1) writes it instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/desktop/options.h"
#include "host/headless/commands.h"
#include "host/headless/options.h"
#include "host/kit/device_profile.h"
#include "host/platform/read_file.h"
#include "host/web/page_options.h"
#include "tools/soak/options.h"

namespace vorbix::host {
namespace {

// A table column: its heading, its cell for a phone key's row and for the
// letters (which have no row).
struct Column {
  // The heading and the letters cell are views, so they must refer to text that outlives the
  // column; string literals do.
  std::string_view heading;
  std::function<std::string(const PhoneKey&)> cell;
  std::string_view letters;
};

// One field of each keyboard key that presses `key`, joined by commas.
std::string keyboard_cell(const PhoneKey& key, std::string (*field)(const KeyboardKey&)) {
  // Keys with an empty shown name are skipped whichever field is asked for, so two keyboard
  // columns of one row list the same keys in the same order. A phone key with no shown keyboard
  // key gives an empty cell.
  std::string cell;
  for (const KeyboardKey& keyboard : key.keyboard) {
    if (keyboard.shown.empty()) continue;
    cell += (cell.empty() ? "" : ", ") + field(keyboard);
  }
  return cell;
}

std::string quoted(std::string_view word) {
  return "`" + std::string(word) + "`";
}

// "E0 75" for an extended key, "5A" for one byte: the bytes the port sends.
std::string scancode_bytes(uint16_t scancode) {
  // The extended form, such as "E0 75", needs six bytes with its terminator.
  char text[8];
  // The extended mark is a flag within the scancode itself, so the mask keeps the low byte alone
  // for printing after the E0.
  if (scancode & kScancodeExtended) {
    std::snprintf(text, sizeof text, "E0 %02X", scancode & 0xFF);
  } else {
    std::snprintf(text, sizeof text, "%02X", scancode);
  }
  return text;
}

// Heading, rule and letters rows grow together in one pass over the columns, which gives them
// equal numbers of cells. The phone keys' rows follow in the order of kPhoneKeys, and the letters
// row closes the table because no PhoneKey stands for it.
std::string key_table(const std::vector<Column>& columns) {
  std::string heading = "|", rule = "|", letters = "|";
  for (const Column& column : columns) {
    heading += " " + std::string(column.heading) + " |";
    rule += "---|";
    letters += " " + std::string(column.letters) + " |";
  }
  std::string table = heading + "\n" + rule + "\n";
  for (const PhoneKey& key : kPhoneKeys) {
    table += "|";
    for (const Column& column : columns) table += " " + column.cell(key) + " |";
    table += "\n";
  }
  return table + letters + "\n";
}

// A column of one field of the keyboard keys.
Column keyboard_column(std::string_view heading, std::string (*field)(const KeyboardKey&),
                       std::string_view letters) {
  // The function pointer is captured by value, since the column is used after this call has
  // returned.
  return {heading, [field](const PhoneKey& k) { return keyboard_cell(k, field); }, letters};
}

// These three columns are shared by several sections, so a change to one changes the table in each
// document that uses it and needs the docs written again.
const Column kPhoneKey{"phone key", [](const PhoneKey& k) { return std::string(k.title); },
                       "letters"};
const Column kKeyboard = keyboard_column(
    "keyboard", [](const KeyboardKey& b) { return std::string(b.shown); }, "A–Z");
const Column kKeypad{"keypad",
                     [](const PhoneKey& k) {
                       // An empty label gets words in its place, so the cell is not left blank.
                       return k.label.empty() ? "the game's label for it" : std::string(k.label);
                     },
                     "—"};

std::string commands_table() {
  std::string table = "| command | does |\n|---|---|\n";
  for (const headless::Command& command : headless::commands()) {
    std::string usage;
    // A bare pipe would end the table cell early, so a usage of "a|b" is written as "a\|b".
    for (const char c : command.usage) usage += c == '|' ? "\\|" : std::string(1, c);
    table += "| `" + usage + "` | " + std::string(command.does) + " |\n";
  }
  return table;
}

// "`--help`, `-h`", "`--time "YYYY-MM-DD HH:MM:SS"`".
template <class Fields>
std::string option_head(const Option<Fields>& option) {
  // A null value marks an option that takes none, and its name then stands alone without a
  // trailing space. The parentheses keep each choice apart from the concatenation around it.
  const std::string words =
      std::string(option.name) + (option.value ? " " : "") + (option.value ? option.value : "");
  const std::string head = quoted(std::string_view(words));
  // The alias may be null as well; only a present one is added, in backticks of its own.
  return option.alias ? head + ", " + quoted(option.alias) : head;
}

template <class Fields>
std::string options_table(std::span<const Option<Fields>> options) {
  std::string table = "| option | meaning |\n|---|---|\n";
  for (const Option<Fields>& option : options) {
    std::string help;
    // Pipes are escaped here for the same reason as in the commands' table.
    for (const char c : help_with_default(option)) help += c == '|' ? "\\|" : std::string(1, c);
    table += "| " + option_head(option) + " | " + help + " |\n";
  }
  return table;
}

std::string address_table() {
  std::string table = "| option | does |\n|---|---|\n";
  for (const web::PageOption& option : web::page_option_rows()) {
    // An option with a value is joined to it by "=", giving "?name=value"; one without is just
    // "?name".
    const std::string head = "?" + std::string(option.name) + (option.value ? "=" : "") +
                             (option.value ? option.value : "");
    table += "| " + quoted(std::string_view(head)) + " | " + option.does + " |\n";
  }
  return table;
}

// "host/desktop/vorbix [--package FILE] ... [--version]", wrapped: every
// option but --help, as the README's list of the programs shows them.
template <class Fields>
std::string synopsis(std::string line, std::span<const Option<Fields>> options,
                     std::string_view operands) {
  // The limit applies to each output row and counts bytes, so the "…" in an operand counts as
  // three in UTF-8.
  constexpr std::size_t kWidth = 92;
  std::vector<std::string> words;
  for (const Option<Fields>& option : options) {
    if (std::string_view(option.name) == "--help") continue;
    // An option and its value form a single word, so wrapping cannot part them.
    words.push_back("[" + std::string(option.name) + (option.value ? " " : "") +
                    (option.value ? option.value : "") + "]");
  }
  if (!operands.empty()) words.emplace_back(operands);
  // The text stays one growing string, and start is the index where its current row begins, so
  // line.size() - start is that row's length so far.
  std::size_t start = 0;
  for (const std::string& word : words) {
    // The 1 is the space before the word. With "host/desktop/vorbix" (19) and "[--package FILE]"
    // (16) the sum is 36, so the word stays on the row. A row of exactly 92 is still allowed, and
    // a word too long for any row is moved to a new one but not split.
    if (line.size() - start + 1 + word.size() > kWidth) {
      line += "\n   ";
      // Three spaces were just added after the newline, so the new row begins three back from the
      // end. The space before the next word makes the indent four.
      start = line.size() - 3;
    }
    line += " " + word;
  }
  return line + "\n";
}

// The session's rows a recording's header gives again when they were used.
std::string replayed_options() {
  std::string list;
  for (const Option<desktop::Options>& option : kSessionOptions<desktop::Options>) {
    if (option.replay) list += (list.empty() ? "" : ", ") + quoted(option.name);
  }
  return list + "\n";
}

// The text is a function, so a section's content is made when the test reaches it and not when the
// table is built. A name may recur in different files but must be unique within one, because the
// search takes the first marker it finds.
struct Section {
  const char* file;
  const char* name;
  std::function<std::string()> text;
};

// Each text must end in a newline, or the closing marker would be pulled onto the last generated
// line when the section is written.
const Section kSections[] = {
    {"README.md", "keys",
     [] {
       return key_table({kPhoneKey, kKeyboard});
     }},
    {"docs/desktop.md", "keys",
     [] {
       return key_table(
           {kPhoneKey, kKeyboard,
            keyboard_column(
                "SDL key", [](const KeyboardKey& b) { return quoted(b.sdl); }, "`A`–`Z`"),
            kKeypad});
     }},
    {"docs/web.md", "keys",
     [] {
       return key_table(
           {kPhoneKey,
            kKeyboard,
            keyboard_column(
                "KeyboardEvent.code", [](const KeyboardKey& b) { return quoted(b.dom); },
                "any: the letter it types (`KeyboardEvent.key`), on every layout"),
            {"on-page key", kKeypad.cell, "—"}});
     }},
    {"docs/board.md", "keys",
     [] {
       return key_table(
           {kPhoneKey, kKeyboard,
            keyboard_column(
                "QEMU key (qcode)", [](const KeyboardKey& b) { return quoted(b.qemu); }, "`a`–`z`"),
            keyboard_column(
                "scancode (set 2)", [](const KeyboardKey& b) { return scancode_bytes(b.scancode); },
                "each letter's own (`A` 1C … `Z` 1A)")});
     }},
    {"docs/scenarios.md", "commands", commands_table},
    {"README.md", "synopses",
     [] {
       // Each synopsis ends its own line, so the three stack inside one fenced block, where the
       // indent of wrapped rows is kept.
       return "```\n" + synopsis("host/desktop/vorbix", desktop::option_rows(), "") +
              synopsis("host/headless/vorbix-run", headless::option_rows(), "SCENARIO.scn…") +
              synopsis("tools/soak/vorbix-soak", soak::option_rows(), "") + "```\n";
     }},
    {"docs/desktop.md", "options", [] { return options_table(desktop::option_rows()); }},
    {"docs/desktop.md", "replayed", replayed_options},
    {"docs/scenarios.md", "options", [] { return options_table(headless::option_rows()); }},
    {"docs/web.md", "address", address_table},
    {"docs/scenarios.md", "keys",
     [] {
       return key_table({{"CODE", [](const PhoneKey& k) { return quoted(k.name); }, "`A`–`Z`"},
                         {"code", [](const PhoneKey& k) { return std::to_string(k.code); },
                          "65–90 (the capitals' character codes)"},
                         kPhoneKey});
     }},
};

// Just the exact value "1" asks for writing; when the variable is unset or holds anything else,
// such as "0" or "true", the test compares and leaves the files alone.
bool update_requested() {
  const char* update = std::getenv("VORBIX_UPDATE_DOCS");
  return update != nullptr && std::string_view(update) == "1";
}

TEST(DocsSections, EverySectionIsWhatItsRowsMake) {
  for (const Section& section : kSections) {
    const std::filesystem::path path = std::filesystem::path(VORBIX_SOURCE_DIR) / section.file;
    // The file is read again for each section. Several sections share a file, as the three of
    // docs/desktop.md do, and a copy read before an earlier section was written would undo that
    // write.
    std::string doc = read_text_file(path);
    const std::string begin = "<!-- generated:" + std::string(section.name) + " -->\n";
    const std::string end = "<!-- /generated:" + std::string(section.name) + " -->\n";
    const std::size_t from = doc.find(begin);
    // The search for the closing marker starts at the opening one, so a closing marker further up
    // is not paired with it.
    const std::size_t to = doc.find(end, from == std::string::npos ? 0 : from);
    // A missing marker ends the whole test, as there is no range to compare or replace. A
    // differing section further down is a non-fatal failure, so one run reports them all.
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos)
        << section.file << " has no section " << begin << "..." << end;
    const std::size_t inside = from + begin.size();
    const std::string expected = section.text();
    if (doc.compare(inside, to - inside, expected) == 0) continue;
    if (update_requested()) {
      doc.replace(inside, to - inside, expected);
      // Binary mode keeps the newlines as they are in memory on platforms that would translate
      // them.
      std::ofstream out(path, std::ios::binary);
      // The flush is part of the condition because a write error may show up only when the buffer
      // is emptied.
      EXPECT_TRUE(out << doc && out.flush()) << "cannot write " << path;
      continue;
    }
    ADD_FAILURE() << section.file << ": section " << section.name
                  << " differs from its rows (make docs writes it); it should read:\n"
                  << expected;
  }
}

}  // namespace
}  // namespace vorbix::host
