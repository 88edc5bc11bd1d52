#include "tools/pack/commands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/core/package.h"
#include "tools/pack/render.h"

namespace vorbix::pack {
namespace {

namespace fs = std::filesystem;
using host::Package;
using host::PackageError;

std::vector<uint8_t> read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

void write_file(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

int build(const fs::path& dir, const fs::path& output) {
  if (!fs::is_directory(dir)) throw std::runtime_error(dir.string() + ": not a directory");
  std::vector<fs::path> files;
  for (const auto& item : fs::directory_iterator(dir)) {
    if (item.is_regular_file()) files.push_back(item.path());
  }
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  std::vector<std::pair<std::string, std::vector<uint8_t>>> resources;
  for (const auto& file : files) resources.emplace_back(file.filename().string(), read_file(file));
  write_file(output, Package::build(resources));
  return 0;
}

int list(const fs::path& file) {
  const Package package = Package::open(file);
  for (const auto& entry : package.entries()) {
    std::printf("%s\t%u\t%u\n", entry.name.c_str(), entry.offset, entry.size);
  }
  return 0;
}

int verify(const fs::path& file) {
  const Package package = Package::open(file);
  std::printf("%s: %zu resources, valid\n", file.string().c_str(), package.entries().size());
  return 0;
}

// A resource name is written as one file directly inside `dir`, never
// anywhere else, whatever the name says.
int extract(const fs::path& file, const fs::path& dir) {
  const Package package = Package::open(file);
  for (const auto& entry : package.entries()) {
    if (entry.name == "." || entry.name == ".." ||
        entry.name.find_first_of("/\\") != std::string::npos) {
      throw PackageError(file.string() + ": entry \"" + entry.name +
                         "\": name is not a plain file name, not extracted");
    }
  }
  fs::create_directories(dir);
  for (const auto& entry : package.entries()) {
    const auto bytes = package.bytes_of(entry);
    write_file(dir / entry.name, {bytes.begin(), bytes.end()});
  }
  return 0;
}

// The frame number of "--frame N": a whole number from 1.
int frame_number(const std::string& text) {
  std::size_t used = 0;
  int frame = 0;
  try {
    frame = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || frame < 1) throw UsageError("--frame wants a number from 1: " + text);
  return frame;
}

}  // namespace

int run(const std::vector<std::string>& args) {
  const auto count = args.size();
  if (count == 4 && args[0] == "build" && args[2] == "-o") return build(args[1], args[3]);
  if (count == 2 && args[0] == "list") return list(args[1]);
  if (count == 2 && args[0] == "verify") return verify(args[1]);
  if (count == 3 && args[0] == "extract") return extract(args[1], args[2]);
  const bool render_frame = count == 6 && args[4] == "--frame";
  if ((count == 4 || render_frame) && args[0] == "render" && args[2] == "-o") {
    render(args[1], args[3], render_frame ? frame_number(args[5]) : 1);
    return 0;
  }
  throw UsageError(count == 0 ? "no command" : "bad command line");
}

}  // namespace vorbix::pack
