/*
 * Formats each kind of input as one line of text: a keyword, then its arguments after single
 * spaces, events and keys by name and other numbers in decimal. The strings carry no newline.
 */
#include "host/kit/scenario_lines.h"

#include "host/kit/key_names.h"

namespace vorbix::host {

std::string key_line(int32_t event, int32_t code) {
  return "key " + code_name(kKeyEventNames, event) + " " + key_name(code);
}

std::string pen_line(int32_t event, int32_t x, int32_t y) {
  return "pen " + code_name(kPenEventNames, event) + " " + std::to_string(x) + " " +
         std::to_string(y);
}

std::string sys_line(int32_t message) {
  return "sys " + std::to_string(message);
}

std::string wait_line(uint64_t ms) {
  return "wait " + std::to_string(ms);
}

std::string shot_line(std::string_view name) {
  return "shot " + std::string(name);
}

}  // namespace vorbix::host
