/*
 * Parses a text panel description into a PanelDescription, one line at a time. Each line is split
 * into a keyword and its arguments, which are kept both as words for most settings and as raw
 * characters for text. Panel settings are tried first; a keyword that is not one must be an item
 * setting and changes the item started last. The first bad line throws PanelFileError with its
 * file and line number, so a caller never gets a half-filled description. Whether there was a rect
 * and an item can only be checked after the last line.
 */
#include "host/headless/panel_file.h"

#include <map>
#include <optional>

#include "host/headless/words.h"
#include "host/platform/read_file.h"

namespace vorbix::headless {

namespace {

// Coordinates and sizes are kept well inside int32 so the control's sums cannot overflow.
constexpr int64_t kCoordinateLimit = 100000;

// Blanks go from both ends, carriage returns only from the back. The result points into the
// caller's characters and must not outlive them.
std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (is_blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Holds the words after the keyword, so index 0 is the first argument, together with the place
// that error messages name.
class LineReader {
 public:
  LineReader(std::string file, int number, std::vector<std::string> words)
      : file_(std::move(file)), number_(number), words_(std::move(words)) {}

  // Being noreturn, this lets the checks below go on to use a value without an else branch.
  [[noreturn]] void fail(const std::string& why) const {
    throw PanelFileError(file_ + ":" + std::to_string(number_) + ": " + why);
  }

  // Call this before reading words: at() on a missing index throws std::out_of_range, which is not
  // a PanelFileError and carries no line number.
  void expect_count(std::size_t count, std::string_view usage) const {
    if (words_.size() != count) fail("usage: " + std::string(usage));
  }

  const std::string& word(std::size_t index) const { return words_.at(index); }

  // Both bounds are inclusive and are checked in 64 bits, before callers narrow the result. As a
  // colour, 70000 is refused here; a bare cast to uint16_t would turn it into 4464.
  int64_t integer(std::size_t index, std::string_view what, int64_t min, int64_t max) const {
    const std::optional<int64_t> parsed = parse_integer(words_.at(index));
    if (!parsed) fail(std::string(what) + " must be an integer, got '" + words_.at(index) + "'");
    const int64_t value = *parsed;
    if (value < min || value > max) {
      fail(std::string(what) + " must be in " + std::to_string(min) + ".." + std::to_string(max) +
           ", got " + words_.at(index));
    }
    return value;
  }

  int32_t coordinate(std::size_t index, std::string_view what) const {
    return static_cast<int32_t>(integer(index, what, -kCoordinateLimit, kCoordinateLimit));
  }

  uint16_t colour(std::size_t index) const {
    return static_cast<uint16_t>(integer(index, "an RGB565 colour", 0, 0xFFFF));
  }

 private:
  std::string file_;
  int number_;
  std::vector<std::string> words_;
};

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes in one pass and never rescans its output, so two backslashes followed by n give a
// backslash and an n, not a line break.
std::string decode_text(std::string_view raw, const LineReader& line) {
  std::string text;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      text += raw[i];
      continue;
    }
    // Steps onto the character after the backslash; the end check must come before raw[i] is read.
    if (++i == raw.size()) line.fail("a text ends with a lone '\\'");
    switch (raw[i]) {
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case 't':
        text += '\t';
        break;
      case '\\':
        text += '\\';
        break;
      case 'x': {
        // A missing digit counts as -1, like a wrong one, so '\x4' at the end of a line is refused
        // without reading past it.
        const int high = i + 1 < raw.size() ? hex_digit(raw[i + 1]) : -1;
        const int low = i + 2 < raw.size() ? hex_digit(raw[i + 2]) : -1;
        if (high < 0 || low < 0 || (high == 0 && low == 0)) {
          line.fail("'\\x' takes two hexadecimal digits, not 00");
        }
        // For '\x41' the digits are 4 and 1: 4 * 16 + 1 = 65, the letter A.
        text += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own ++i then leaves the last of them.
        i += 2;
        break;
      }
      default:
        line.fail(std::string("unknown escape '\\") + raw[i] + "' (\\n \\r \\t \\\\ \\xHH)");
    }
  }
  return text;
}

// Names are looked up first, and any other word must be a number. Numbers without a name pass
// through unchanged, so 7 gives mode 7.
uint8_t parse_mode(const LineReader& line) {
  static const std::map<std::string, uint8_t> names = {{"list", 0}, {"single", 1}, {"pages", 2}};
  const auto found = names.find(line.word(0));
  if (found != names.end()) return found->second;
  return static_cast<uint8_t>(line.integer(0, "the mode (list, single, pages or 0..255)", 0, 255));
}

uint8_t parse_align(const LineReader& line, std::size_t index) {
  if (line.word(index) == "left") return 1;
  if (line.word(index) == "right") return 0;
  return static_cast<uint8_t>(line.integer(index, "the alignment (left, right or 0..255)", 0, 255));
}

PanelPicture parse_picture(const LineReader& line, std::string_view usage) {
  line.expect_count(3, usage);
  return {line.word(0), line.coordinate(1, "x"), line.coordinate(2, "y")};
}

// Settings that describe the current item rather than the panel.
bool is_item_setting(const std::string& keyword) {
  return keyword == "text" || keyword == "color" || keyword == "tile" || keyword == "image";
}

// Text lines add up with nothing between them: 'text a' then 'text b' gives "ab", so a line break
// has to be written as \n. The other settings replace the earlier value.
void apply_item_line(const std::string& keyword, const LineReader& line, std::string_view raw,
                     PanelItemDescription& item) {
  if (keyword == "text") {
    item.text += decode_text(raw, line);
  } else if (keyword == "color") {
    line.expect_count(1, "color 0xRRRR");
    item.background_color = line.colour(0);
  } else if (keyword == "tile") {
    line.expect_count(1, "tile NAME");
    item.tile = line.word(0);
  } else if (keyword == "image") {
    line.expect_count(3, "image NAME left|right LINE");
    item.image = line.word(0);
    item.image_align = parse_align(line, 1);
    item.image_line = static_cast<int32_t>(line.integer(2, "the image line", 0, 10000));
  }
}

// Returns false, with the panel untouched, for a keyword it does not know; bad arguments to a
// known one throw instead. A repeated setting overwrites the last, while each 'item' adds one.
bool apply_panel_line(const std::string& keyword, const LineReader& line, PanelDescription& panel) {
  if (keyword == "rect") {
    line.expect_count(4, "rect X Y WIDTH HEIGHT");
    panel.x = line.coordinate(0, "x");
    panel.y = line.coordinate(1, "y");
    panel.width = line.coordinate(2, "the width");
    panel.height = line.coordinate(3, "the height");
  } else if (keyword == "mode") {
    line.expect_count(1, "mode list|single|pages");
    panel.mode = parse_mode(line);
  } else if (keyword == "page-height") {
    line.expect_count(1, "page-height PIXELS");
    panel.page_height = line.coordinate(0, "the page height");
  } else if (keyword == "font") {
    line.expect_count(1, "font 0|1");
    panel.font = static_cast<int32_t>(line.integer(0, "the font", 0, 1));
  } else if (keyword == "background-color") {
    line.expect_count(1, "background-color 0xRRRR");
    panel.background_color = line.colour(0);
  } else if (keyword == "separator-color") {
    line.expect_count(1, "separator-color 0xRRRR");
    panel.separator_color = line.colour(0);
  } else if (keyword == "thumb-color") {
    line.expect_count(1, "thumb-color 0xRRRR");
    panel.thumb_color = line.colour(0);
  } else if (keyword == "background-image") {
    line.expect_count(1, "background-image NAME");
    panel.background_image = line.word(0);
  } else if (keyword == "prev-arrow") {
    panel.prev_arrow = parse_picture(line, "prev-arrow NAME X Y");
  } else if (keyword == "next-arrow") {
    panel.next_arrow = parse_picture(line, "next-arrow NAME X Y");
  } else if (keyword == "item") {
    line.expect_count(0, "item");
    panel.items.emplace_back();
  } else {
    return false;
  }
  return true;
}

// A trailing "# ..." after a blank is a comment, except on text lines.
std::string_view strip_comment(std::string_view text) {
  // Starting at 1 is enough, because the caller passes the text from the blank after the keyword
  // on.
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '#' && is_blank(text[i - 1])) return text.substr(0, i);
  }
  return text;
}

}  // namespace

PanelDescription parse_panel_description(std::string_view text, const std::string& file) {
  PanelDescription panel;
  bool has_rect = false;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Text is decoded from raw, so a Windows line ending would otherwise end up in the item.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    const std::string_view content = trim(raw);
    if (content.empty() || content.front() == '#') continue;
    std::size_t keyword_end = 0;
    while (keyword_end < content.size() && !is_blank(content[keyword_end])) ++keyword_end;
    // Only blanks can precede the keyword in raw, so the first match found below is the keyword
    // itself.
    const std::string keyword(content.substr(0, keyword_end));
    // A text line keeps everything after the one blank that follows the keyword.
    std::string_view text_raw = raw.substr(raw.find(keyword) + keyword.size());
    // With two blanks after the keyword, the second belongs to the text, as do blanks at the end
    // of the line.
    if (!text_raw.empty() && is_blank(text_raw.front())) text_raw.remove_prefix(1);
    const LineReader line(file, number,
                          split_words(trim(strip_comment(content.substr(keyword_end)))));

    if (apply_panel_line(keyword, line, panel)) {
      // A flag is needed because a rect of all zeros looks the same as the defaults.
      has_rect = has_rect || keyword == "rect";
      continue;
    }
    if (!is_item_setting(keyword)) line.fail("unknown setting '" + keyword + "'");
    if (panel.items.empty())
      line.fail("'" + keyword + "' belongs to an item: start one with 'item'");
    // Panel settings between item lines do not end the item; only the next 'item' does.
    apply_item_line(keyword, line, text_raw, panel.items.back());
  }
  const std::string where = file + ": ";
  if (!has_rect) throw PanelFileError(where + "no 'rect X Y WIDTH HEIGHT' line");
  if (panel.items.empty()) throw PanelFileError(where + "no 'item': a panel shows at least one");
  return panel;
}

// A read failure is rethrown as PanelFileError, so callers have one type to catch for both reading
// and parsing.
PanelDescription read_panel_file(const std::filesystem::path& file) {
  std::string text;
  try {
    text = host::read_text_file(file, "the panel description");
  } catch (const std::runtime_error& e) {
    throw PanelFileError(e.what());
  }
  return parse_panel_description(text, file.string());
}

}  // namespace vorbix::headless
