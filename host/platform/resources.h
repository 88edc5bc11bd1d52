// SPDX-License-Identifier: Apache-2.0
// The application package's resources, and the provider the application
// registers for numbered resources (the tunes).
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "host/platform/package.h"
#include "platform/vm.h"

namespace vorbix::host {

class Heap;

class Resources {
 public:
  // An empty path means no package: every load fails. Throws PackageError
  // (a std::runtime_error) for a package that cannot be read or is malformed.
  // `on_storage`: only the table stays in memory, each load reads the file.
  Resources(const std::filesystem::path& package, Heap& heap, std::set<std::string> without,
            bool on_storage = false);

  // A fresh heap copy of the named resource, its length through `size`
  // (0 on failure); null when missing, withheld or the heap is exhausted.
  uint8_t* load(const char* name, int32_t* size);

  void set_provider(vm_res_provider_t provider) { provider_ = provider; }
  vm_res_provider_t provider() const { return provider_; }

  const Package& package() const { return package_; }

 private:
  // The resource's bytes into `copy`, from memory or the file.
  bool copy_out(const PackageEntry& entry, uint8_t* copy) const;

  Fd source_;  // the package's file while on storage
  Package package_;
  Heap& heap_;
  std::set<std::string> without_;
  vm_res_provider_t provider_ = nullptr;
};

}  // namespace vorbix::host
