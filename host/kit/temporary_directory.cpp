/*
 * Creates a uniquely named directory on construction and deletes its whole tree on destruction.
 */
#include "host/kit/temporary_directory.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vorbix::host {

TemporaryDirectory::TemporaryDirectory(std::string_view prefix) {
  const std::filesystem::path parent = std::filesystem::temp_directory_path();
  std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so the buffer must be writable and afterwards holds
  // the real name.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary directory in " + parent.string() + ": " +
                             std::strerror(errno));
  }
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace vorbix::host
