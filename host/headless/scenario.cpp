/*
 * Turns scenario text into a list of steps without running any of them. Lines are first split into
 * place, name, argument text and words; then each name is looked up and that command's compiler
 * makes the action. The first bad line throws, so the caller gets every step or none.
 */
#include "host/headless/scenario.h"

#include "host/headless/words.h"
#include "host/platform/read_file.h"

namespace vorbix::headless {

namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// A quote after a backslash does not open or close a string. An unclosed quote lasts to the end of
// the line, so a later # stays in the text.
std::string_view strip_comment(std::string_view text) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"' && (i == 0 || text[i - 1] != '\\')) quoted = !quoted;
    if (text[i] == '#' && !quoted && (i == 0 || is_blank(text[i - 1]))) return text.substr(0, i);
  }
  return text;
}

}  // namespace

std::vector<Line> split_lines(std::string_view text, const std::string& file) {
  std::vector<Line> lines;
  int number = 0;
  while (!text.empty() || number == 0) {
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

    const std::string_view content = trim(strip_comment(raw));
    if (content.empty()) continue;
    Line line;
    // Dropped lines are counted too, so the number matches the file.
    line.where = {file, number};
    std::size_t name_end = 0;
    while (name_end < content.size() && !is_blank(content[name_end])) ++name_end;
    line.name = std::string(content.substr(0, name_end));
    line.rest = std::string(trim(content.substr(name_end)));
    line.words = split_words(line.rest);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<Step> compile_lines(const std::vector<Line>& lines) {
  std::vector<Step> steps;
  for (const Line& line : lines) {
    const Command* command = find_command(line.name);
    if (!command) bad_line(line, "unknown command '" + line.name + "'");
    steps.push_back({line.where, command->compile(line)});
  }
  return steps;
}

std::vector<Step> compile_scenario(const std::filesystem::path& file) {
  std::string text;
  try {
    text = host::read_text_file(file, "the scenario");
  } catch (const std::runtime_error& e) {
    // Rethrown as BadScenario, which run_scenario reports with kExitBad rather than as a failed
    // run.
    throw BadScenario(e.what());
  }
  return compile_lines(split_lines(text, file.string()));
}

}  // namespace vorbix::headless
