/*
 * Carries out the vorbix-pack commands, which build, list, check and unpack resource packages and
 * render pictures to PNG. run() parses the arguments into a CommandLine, looks up the first word
 * in kCommands and checks the operand count and options against that row before calling its
 * function. The command functions rely on those checks and use their operands and the output path
 * without testing them again. The help texts are put together from the same two tables, so a new
 * command or option needs its row there. Failures leave as exceptions: UsageError for a wrong
 * command line, others for errors during the work.
 */
#include "tools/pack/commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>

#include "host/kit/option_table.h"
#include "host/platform/beneath.h"
#include "host/platform/package.h"
#include "host/platform/read_file.h"
#include "tools/pack/render.h"

namespace vorbix::pack {
namespace {

namespace fs = std::filesystem;
using host::Package;
using host::PackageError;
using host::read_file;

void write_file(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Data can sit in the stream's buffer until the flush, so a full disk may show only here. A
  // failed open or write also leaves the stream in a failed state, which makes this one check
  // enough for all three.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

int build(const fs::path& dir, const fs::path& output, std::FILE* out) {
  if (!fs::is_directory(dir)) throw std::runtime_error(dir.string() + ": not a directory");
  std::vector<fs::path> files;
  for (const auto& item : fs::directory_iterator(dir)) {
    if (item.is_regular_file()) files.push_back(item.path());
  }
  // A directory is iterated in no fixed order; sorting by name makes the same files give the same
  // order of resources.
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  std::vector<std::pair<std::string, std::vector<uint8_t>>> resources;
  // Every file is read before the output is opened, so an unreadable one leaves an existing
  // package as it was.
  for (const auto& file : files) resources.emplace_back(file.filename().string(), read_file(file));
  const std::vector<uint8_t> package = Package::build(resources);
  write_file(output, package);
  std::fprintf(out, "%s: %zu resources, %zu bytes\n", output.string().c_str(), resources.size(),
               package.size());
  return 0;
}

int list(const fs::path& file, std::FILE* out) {
  const Package package = Package::open(file);
  for (const auto& entry : package.entries()) {
    std::fprintf(out, "%s\t%u\t%u\n", entry.name.c_str(), entry.offset, entry.size);
  }
  return 0;
}

int verify(const fs::path& file, std::FILE* out) {
  // There is no check here beyond this call: the line below is printed only when the package
  // opened without an exception.
  const Package package = Package::open(file);
  std::fprintf(out, "%s: %zu resources, valid\n", file.string().c_str(), package.entries().size());
  return 0;
}

// Each entry is written whole under this name first, then renamed over
// the entry's own name.
constexpr const char* kExtractNext = ".vorbix-extract.next";

// A resource name is written as one file directly inside `dir`, never
// anywhere else, whatever the name says.
int extract(const fs::path& file, const fs::path& dir) {
  const Package package = Package::open(file);
  for (const auto& entry : package.entries()) {
    // All names are checked before the directory is made or a file written, so a single bad name,
    // such as "a/b", stops the whole extraction. The temporary name is refused too, as such an
    // entry would collide with the file used for writing.
    if (entry.name == "." || entry.name == ".." || entry.name == kExtractNext ||
        entry.name.find_first_of("/\\") != std::string::npos) {
      throw PackageError(file.string() + ": entry \"" + entry.name +
                         "\": name is not a plain file name, not extracted");
    }
  }
  fs::create_directories(dir);
  // The files below are opened, renamed and removed relative to this descriptor, so they stay in
  // this directory even if its path is changed meanwhile.
  const host::Fd target(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!target) throw std::runtime_error("cannot open " + dir.string());
  for (const auto& entry : package.entries()) {
    const auto bytes = package.bytes_of(entry);
    const std::string path = (dir / entry.name).string();
    // A link (dangling or not) or a FIFO already under the entry's name is
    // refused. A regular file there is replaced, not written: the new file
    // is renamed over the name, so a hard link there keeps its other
    // name's bytes.
    if (!host::open_regular_beneath(target.get(), entry.name, O_RDONLY) && errno != ENOENT) {
      // Reached only when the open failed for a reason other than a missing file; errno still
      // tells which one.
      const char* why = errno == ELOOP    ? "is a symbolic link"
                        : errno == EINVAL ? "is not a regular file"
                                          : std::strerror(errno);
      throw std::runtime_error(path + ": " + why + ", not extracted");
    }
    ::unlinkat(target.get(), kExtractNext, 0);  // left by an extract that was stopped
    host::Fd out =
        host::open_regular_beneath(target.get(), kExtractNext, O_WRONLY | O_CREAT | O_EXCL);
    // The order matters: the file counts as written only when it was created, took every byte and
    // closed without an error, since some write errors are reported only on close.
    const bool written = out &&
                         host::write_all(out.get(), bytes.data(), bytes.size()) == bytes.size() &&
                         out.close();
    // The rename stays within one directory and swaps the file in as one step, so the entry's name
    // shows either the old file or the complete new one, never a part.
    if (!written || ::renameat(target.get(), kExtractNext, target.get(), entry.name.c_str()) != 0) {
      ::unlinkat(target.get(), kExtractNext, 0);
      throw std::runtime_error("cannot write " + path + " (" + std::strerror(errno) + ")");
    }
  }
  return 0;
}

// What the words of a command line say.
struct CommandLine {
  std::vector<std::string> words;  // the command and its operands
  // Empty when -o was not given, which run() compares with what the command needs.
  std::optional<fs::path> output;
  std::optional<int> frame;
  bool help = false;
  std::FILE* out = stdout;  // where the commands print
};

// A picture given as a file of its own, or as a package and an entry name.
int render_picture(const CommandLine& line) {
  const int frame = line.frame.value_or(1);
  std::string written;
  // Two words are the command and a picture file; three are the command, a package and an entry.
  // run() has already made sure that there is no other count and that `output` is set.
  if (line.words.size() == 2) {
    const std::vector<uint8_t> bytes = read_file(line.words[1], "the picture");
    written = render(bytes, line.words[1], *line.output, frame);
  } else {
    const Package package = Package::open(line.words[1]);
    const host::PackageEntry* entry = package.find(line.words[2]);
    if (entry == nullptr) {
      throw std::runtime_error(line.words[1] + ": no entry \"" + line.words[2] +
                               "\" (vorbix-pack list names them)");
    }
    written = render(package.bytes_of(*entry), line.words[2] + " in " + line.words[1], *line.output,
                     frame);
  }
  std::fprintf(line.out, "%s\n", written.c_str());
  return 0;
}

// One table serves every command, so the parser accepts, say, --frame after any of them; run()
// then turns down what the command doesn't take.
const host::Option<CommandLine> kOptions[] = {
    {"-o", "FILE", "where build and render write",
     [](CommandLine& c, const std::string& v) { c.output = v; }},
    {"--frame", "N", "render: the frame to draw, numbered from 1 as the platform does (default 1)",
     [](CommandLine& c, const std::string& v) {
       // The upper bound keeps the value within int, so the cast loses nothing.
       c.frame = static_cast<int>(host::int_value(v, 1, std::numeric_limits<int>::max()));
     }},
    {"--help", nullptr, "this text", [](CommandLine& c, const std::string&) { c.help = true; }},
};

struct Command {
  const char* name;
  const char* usage;  // what follows the name
  const char* help;   // what it does, for `vorbix-pack NAME --help`
  // Counted without the command's own name, both ends included.
  std::size_t fewest_operands, most_operands;
  // Also makes -o compulsory: run() refuses such a command without it and any other command with
  // it.
  bool writes;  // takes -o FILE
  int (*run)(const CommandLine& line);

  bool renders() const { return std::string_view(name) == "render"; }  // takes --frame
};

// The functions index `words` directly, so the operand limits in a row must cover the indexes it
// uses: extract reads words[2] and therefore needs at least 2 operands. The order of rows is the
// order in the usage text.
const Command kCommands[] = {
    {"build", "DIR -o FILE",
     "Makes the package FILE of every file directly inside DIR, in name order,\n"
     "and prints how many resources and bytes it holds.",
     1, 1, true, [](const CommandLine& c) { return build(c.words[1], *c.output, c.out); }},
    {"list", "FILE", "Prints each entry of the package FILE: name, offset and size, tab-separated.",
     1, 1, false, [](const CommandLine& c) { return list(c.words[1], c.out); }},
    {"verify", "FILE",
     "Checks that FILE is a whole, valid package and prints how many resources\nit holds.", 1, 1,
     false, [](const CommandLine& c) { return verify(c.words[1], c.out); }},
    {"extract", "FILE DIR",
     "Writes every entry of the package FILE into DIR (made when missing) as a\n"
     "file of its own. A name that is not a plain file name, or a link or FIFO\n"
     "already in DIR under an entry's name, stops it with nothing written there.",
     2, 2, false, [](const CommandLine& c) { return extract(c.words[1], c.words[2]); }},
    {"render", "(PICTURE.gif|jpg | PACKAGE ENTRY) -o OUT.png [--frame N]",
     "Draws a picture, a file of its own or an entry of a package, into OUT.png\n"
     "exactly as the game's decoder draws it.",
     1, 2, true, render_picture},
};

std::string usage_line(const Command& command, const char* lead = "usage: ") {
  return std::string(lead) + "vorbix-pack " + command.name + " " + command.usage;
}

// One command's usage, what it does and the options it takes.
std::string command_help(const Command& command) {
  std::vector<host::Option<CommandLine>> options;
  for (const auto& option : kOptions) {
    const std::string_view name = option.name;
    // Leaves out options the command would refuse; --help passes for every command.
    if ((name == "-o" && !command.writes) || (name == "--frame" && !command.renders())) continue;
    options.push_back(option);
  }
  return usage_line(command) + "\n" + command.help + "\n" + host::option_help<CommandLine>(options);
}

}  // namespace

std::string usage() {
  std::string text;
  for (const Command& command : kCommands) {
    // Only the first line carries the word; the others get seven spaces, the same width, so the
    // commands line up.
    text += usage_line(command, text.empty() ? "usage: " : "       ") + "\n";
  }
  return text + host::option_help<CommandLine>(kOptions) +
         "vorbix-pack COMMAND --help tells what that command does\n";
}

int run(const std::vector<std::string>& args, std::FILE* out) {
  CommandLine line;
  line.out = out;
  try {
    host::parse_command_line<CommandLine>(
        kOptions, args, line,
        [](CommandLine& c, const std::string& word) { c.words.push_back(word); });
  } catch (const host::OptionError& error) {
    // Turns the parser's error into the type used for every other command line mistake, so a
    // caller has one to catch.
    throw UsageError(error.what());
  }
  // Comes before the test for a missing command, so --help alone prints the general text instead
  // of failing.
  if (line.help && line.words.empty()) {
    std::fputs(usage().c_str(), out);
    return 0;
  }
  if (line.words.empty()) throw UsageError("no command");
  for (const Command& command : kCommands) {
    if (line.words[0] != command.name) continue;
    // Answered before the operands and options are checked, so "extract --help" works without a
    // file or directory.
    if (line.help) {
      std::fputs(command_help(command).c_str(), out);
      return 0;
    }
    const std::size_t operands = line.words.size() - 1;
    if (operands < command.fewest_operands || operands > command.most_operands) {
      throw UsageError(usage_line(command));
    }
    // Unequal in both wrong cases: build without -o, and list with it.
    if (command.writes != line.output.has_value()) {
      throw UsageError(std::string(command.name) +
                       (command.writes ? " needs -o FILE" : " takes no -o"));
    }
    if (line.frame && !command.renders()) {
      throw UsageError("only render takes --frame");
    }
    return command.run(line);
  }
  throw UsageError("unknown command '" + line.words[0] + "'");
}

}  // namespace vorbix::pack
