// SPDX-License-Identifier: Apache-2.0
// A fresh directory of its own under the system's temporary folder, removed
// with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string_view>

namespace vorbix::host {

class TemporaryDirectory {
 public:
  // Named `prefix` and six random characters; throws std::runtime_error
  // when the temporary folder takes no new directory.
  explicit TemporaryDirectory(std::string_view prefix = "vorbix-");
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vorbix::host
