/*
 * Walks the line's words with strtok_r, whose save pointer lets an option take the following word
 * as its value. Values and error point into the line, so it must outlive them.
 */
#include "host/board/options.h"

#include <cstring>

namespace vorbix::board {

bool parse_options(char* line, Options& options, const char*& error) {
  char* save = nullptr;
  // The first word is the program's name.
  for (char* word = strtok_r(line, " ", &save); (word = strtok_r(nullptr, " ", &save));) {
    if (std::strcmp(word, "--held") == 0) {
      options.held = true;
    } else if (std::strcmp(word, "--package") == 0 || std::strcmp(word, "--drive") == 0) {
      const char* value = strtok_r(nullptr, " ", &save);
      if (!value) {
        // A missing value reports the option's own name.
        error = word;
        return false;
      }
      (word[2] == 'p' ? options.package : options.drive) = value;
    } else {
      error = word;
      return false;
    }
  }
  return true;
}

}  // namespace vorbix::board
