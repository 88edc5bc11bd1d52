#include "host/platform/read_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vorbix::host {
namespace {

[[noreturn]] void fail(const std::filesystem::path& file, std::string_view what,
                       const char* reason) {
  std::string message = file.string() + ": cannot read";
  if (!what.empty()) message += " " + std::string(what);
  throw std::runtime_error(message + " (" + reason + ")");
}

template <class Bytes>
Bytes read_as(const std::filesystem::path& file, std::string_view what) {
  std::ifstream in(file, std::ios::binary);
  if (!in) fail(file, what, std::strerror(errno));
  // A directory opens, then reads as nothing at all.
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored)) fail(file, what, std::strerror(EISDIR));
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) fail(file, what, "read error");
  return bytes;
}

}  // namespace

std::vector<uint8_t> read_file(const std::filesystem::path& file, std::string_view what) {
  return read_as<std::vector<uint8_t>>(file, what);
}

std::string read_text_file(const std::filesystem::path& file, std::string_view what) {
  return read_as<std::string>(file, what);
}

}  // namespace vorbix::host
