// SPDX-License-Identifier: Apache-2.0
// The little JSON that state fields and `expect` values need: null, booleans,
// numbers, strings and arrays, compared in one canonical text form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorbix::headless {

struct Json {
  enum class Kind { null, boolean, number, string, array };
  Kind kind = Kind::null;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<Json> array;

  static Json of(double value);
  static Json of_string(std::string value);
  static Json of_array(std::vector<Json> values);
};

// The whole of `text` as one value; nullopt when it is not valid JSON.
std::optional<Json> parse_json(std::string_view text);

// Canonical text: no blanks, integers without a fraction, strings escaped
// the one way. Two values are equal when their canonical texts are.
std::string to_json(const Json& value);

}  // namespace vorbix::headless
