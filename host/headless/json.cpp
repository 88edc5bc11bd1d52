/*
 * Parses JSON text into Json values and writes them back in one canonical form. The Parser
 * descends recursively through the text with a single shared position: a step either moves it past
 * what was read or returns nullopt, which the callers pass on until the whole parse fails. Objects
 * are not supported. The writer walks a value the same way and appends to one string, so nested
 * arrays need no strings of their own.
 */
#include "host/headless/json.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vorbix::headless {

Json Json::of(double value) {
  Json json;
  json.kind = Kind::number;
  json.number = value;
  return json;
}

Json Json::of_string(std::string value) {
  Json json;
  json.kind = Kind::string;
  json.string = std::move(value);
  return json;
}

Json Json::of_array(std::vector<Json> values) {
  Json json;
  json.kind = Kind::array;
  json.array = std::move(values);
  return json;
}

namespace {

// Holds a view of the text, not a copy, so the text must outlive the parser. The position is not
// reset, so one parser serves one call of whole().
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<Json> whole() {
    auto value = parse_value(0);
    skip_blanks();
    // Leftover text makes the parse fail: "1 2" stops at position 2 of 3 and gives nullopt.
    if (!value || pos_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  // Bounds the recursion so that deep nesting cannot exhaust the stack. The outermost value has
  // depth 0: a value inside 64 arrays is still read, one inside 65 is refused.
  static constexpr int kMaxDepth = 64;

  void skip_blanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }

  bool take(std::string_view word) {
    // substr stops at the end of the text, so a remainder shorter than the word simply does not
    // match. On a mismatch the position stays put, which lets callers try one word after another.
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  std::optional<Json> parse_value(int depth) {
    skip_blanks();
    if (pos_ >= text_.size() || depth > kMaxDepth) return std::nullopt;
    const char c = text_[pos_];
    Json json;
    if (take("null")) return json;
    if (take("true") || take("false")) {
      json.kind = Json::Kind::boolean;
      // c was read before take moved the position, so it still tells true from false.
      json.boolean = c == 't';
      return json;
    }
    if (c == '"') {
      auto text = parse_string();
      if (!text) return std::nullopt;
      return Json::of_string(std::move(*text));
    }
    if (c == '[') return parse_array(depth);
    // What matched nothing above ends up here too: a '{' or a stray letter has no digits and is
    // refused as a number.
    return parse_number();
  }

  std::optional<Json> parse_array(int depth) {
    ++pos_;
    std::vector<Json> values;
    skip_blanks();
    // The empty array needs its own test because the loop demands a value after '[' and after each
    // comma. For the same reason "[1,]" fails.
    if (take("]")) return Json::of_array(std::move(values));
    for (;;) {
      auto value = parse_value(depth + 1);
      if (!value) return std::nullopt;
      values.push_back(std::move(*value));
      skip_blanks();
      if (take("]")) return Json::of_array(std::move(values));
      if (!take(",")) return std::nullopt;
    }
  }

  // Scans the grammar by hand before converting, since strtod alone would also accept "inf",
  // "0x10" or a leading '+'.
  std::optional<Json> parse_number() {
    // JSON's grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    const std::size_t start = pos_;
    auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ - from;
    };
    take("-");
    const std::size_t int_start = pos_;
    const std::size_t int_digits = digits();
    // A lone zero may start a number, so "0" and "0.5" pass, while "01" has two integer digits
    // beginning with 0 and is refused.
    if (int_digits == 0 || (int_digits > 1 && text_[int_start] == '0')) return std::nullopt;
    if (take(".") && digits() == 0) return std::nullopt;
    if (take("e") || take("E")) {
      if (!take("+")) take("-");
      if (digits() == 0) return std::nullopt;
    }
    // strtod rather than from_chars, which the wasm build's libc++ lacks for
    // doubles; the program never leaves the "C" locale, so '.' is the point.
    const std::string number(text_.substr(start, pos_ - start));
    char* end = nullptr;
    // strtod does not clear errno on success, so an old ERANGE would make a good number fail. With
    // it cleared, "1e999" is refused instead of becoming infinity.
    errno = 0;
    const double value = std::strtod(number.c_str(), &end);
    if (errno == ERANGE || end != number.c_str() + number.size()) return std::nullopt;
    return Json::of(value);
  }

  std::optional<std::string> parse_string() {
    ++pos_;
    std::string out;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return out;
      // Control characters must come escaped. The cast keeps UTF-8 bytes from 0x80 up, which are
      // negative where char is signed, from being caught here.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) return std::nullopt;
      const char e = text_[pos_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned code = 0;
          const auto [end, error] = std::from_chars(
              text_.data() + pos_, text_.data() + std::min(pos_ + 4, text_.size()), code, 16);
          if (error != std::errc() || end != text_.data() + pos_ + 4) return std::nullopt;
          pos_ += 4;
          append_utf8(out, code);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  // Surrogate pairs are kept as two code points: the game's texts are ASCII.
  static void append_utf8(std::string& out, unsigned code) {
    // Four hexadecimal digits reach 0xFFFF at most, so three bytes are enough. For example 0xE9
    // takes the two-byte branch and becomes 0xC3 0xA9.
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

void write_string(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

void write(std::string& out, const Json& value) {
  switch (value.kind) {
    case Json::Kind::null:
      out += "null";
      break;
    case Json::Kind::boolean:
      out += value.boolean ? "true" : "false";
      break;
    case Json::Kind::number: {
      char text[32];
      const double n = value.number;
      // Whole numbers print as integers, so 5, 5.0 and 5e0 all become "5" and -0.0 becomes "0".
      // The limit of 1e18 keeps the cast within long long.
      if (n == std::trunc(n) && std::fabs(n) < 1e18) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(n));
      } else {
        // Seventeen significant digits tell two different doubles apart, so unequal values do not
        // share a text.
        std::snprintf(text, sizeof text, "%.17g", n);
      }
      out += text;
      break;
    }
    case Json::Kind::string:
      write_string(out, value.string);
      break;
    case Json::Kind::array:
      out += '[';
      for (std::size_t i = 0; i < value.array.size(); ++i) {
        if (i > 0) out += ',';
        write(out, value.array[i]);
      }
      out += ']';
      break;
  }
}

}  // namespace

std::optional<Json> parse_json(std::string_view text) {
  return Parser(text).whole();
}

std::string to_json(const Json& value) {
  std::string out;
  write(out, value);
  return out;
}

}  // namespace vorbix::headless
