// SPDX-License-Identifier: Apache-2.0
// How a scenario run goes wrong: a bad line or option (exit 2) or an
// expectation that did not hold (exit 1).
#pragma once

#include <stdexcept>
#include <string>

namespace vorbix::headless {

inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBad = 2;

// Where a line came from, as messages print it: "FILE:LINE".
struct Location {
  std::string file;
  int line = 0;
  std::string str() const { return file + ":" + std::to_string(line); }
};

class BadScenario : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ExpectationFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vorbix::headless
